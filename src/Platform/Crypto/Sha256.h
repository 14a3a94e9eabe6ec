#pragma once
// SHA-256 digests of bytes held in memory.
//
//   std::string hex = Platform::Sha256::Hex(bytes);   // 64 lower-case hex digits, empty if the library fails

#include <string>
#include <string_view>

namespace Platform {

class Sha256 {
public:
    static std::string Hex(std::string_view bytes);
};

}
