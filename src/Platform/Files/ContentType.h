#pragma once
// The MIME type of a file told from its content (libmagic), not from its name: "application/pdf", "image/jpeg",
// ... Empty when the file cannot be read or its type cannot be told. Holds no state between calls.
//
//   const std::string type = ContentType::Sniff(path);   // "image/png"

#include <string>

namespace Platform {

class ContentType {
public:
    static std::string Sniff(const std::string& path);
};

}
