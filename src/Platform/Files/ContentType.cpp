#include "Platform/Files/ContentType.h"

#include <magic.h>

#include <memory>

namespace Platform {

namespace {

struct CookieCloser {
    void operator()(magic_t cookie) const { magic_close(cookie); }
};

}

std::string ContentType::Sniff(const std::string& path)
{
    // MAGIC_ERROR: an unreadable file is an error, not the type "cannot open".
    std::unique_ptr<std::remove_pointer_t<magic_t>, CookieCloser> cookie(magic_open(MAGIC_MIME_TYPE | MAGIC_ERROR | MAGIC_SYMLINK));
    if (!cookie || magic_load(cookie.get(), nullptr) != 0)
        return {};
    const char* type = magic_file(cookie.get(), path.c_str());
    return type ? std::string(type) : std::string();
}

}
