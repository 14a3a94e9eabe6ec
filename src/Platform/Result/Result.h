#pragma once
// The outcome of a fallible operation: a value or an error, never both. Each service names its own error type
// (`Aws::AwsResult<T>` carries an `AwsError`, `ImageResult<T>` a message).
//
//   Result<Page, std::string> result = Read(path);
//   if (!result) { log(result.Error()); return; }
//   use(result.Value());

#include <cassert>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>

namespace Platform {

template <class T, class E>
class Result {
public:
    Result(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    // Implicit only where a value and an error cannot be mistaken for each other.
    Result(E error)
        requires(!std::is_convertible_v<E, T>)
        : m_state(std::in_place_index<1>, std::move(error))
    {
    }
    static Result Failure(E error) { return Result(std::in_place_index<1>, std::move(error)); }

    bool Ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    const T& Value() const
    {
        assert(Ok());
        return std::get<0>(m_state);
    }
    T& Value()
    {
        assert(Ok());
        return std::get<0>(m_state);
    }
    const E& Error() const
    {
        assert(!Ok());
        return std::get<1>(m_state);
    }

private:
    template <std::size_t I, class V>
    Result(std::in_place_index_t<I> index, V&& v)
        : m_state(index, std::forward<V>(v))
    {
    }

    std::variant<T, E> m_state;
};

}
