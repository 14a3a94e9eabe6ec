#pragma once
// Deep copies. Values here are plain data (texts, numbers, containers of them, value records): copying one copies
// everything it holds, which is what a serialise-and-read-back copy gives.

#include <type_traits>

namespace Corvane::Scripts::Tools::BlockSort {

class Extensions {
public:
    template<typename T>
    static T DeepClone(const T& value)
    {
        static_assert(!std::is_pointer_v<T>, "a pointer would share its target: clone the value it points to");
        return T(value);
    }
};

}
