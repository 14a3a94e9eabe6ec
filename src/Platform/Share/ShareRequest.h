#pragma once

#include <filesystem>
#include <string>

namespace Platform {

// What the share sheet hands over: a file (may be empty), a subject, a message and a link (may be empty).
struct ShareRequest {
    std::filesystem::path file;
    std::string subject;
    std::string text;
    std::string url;
};

}
