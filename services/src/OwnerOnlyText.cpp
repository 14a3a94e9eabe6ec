/*
 * Opens the file once and makes both the checks and the reading go through that descriptor, so
 * replacing the path in between cannot swap in another file. Failures return nothing and set the
 * error.
 */
#include "OwnerOnlyText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace QuilboServices {

namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;

}

std::optional<std::string> OwnerOnlyText::Read(const std::string& path, const std::string& what, std::string& error)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + what + " " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    bool readable = ::fstat(fd, &info) == 0;
    // Any group or other permission bit refuses the file: mode 0640 leaves 040 after the mask,
    // 0600 leaves 0.
    if (readable && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0
        && info.st_size <= static_cast<off_t>(kMaxFileBytes)) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < kMaxFileBytes)
            text.append(buffer, static_cast<std::size_t>(got));
        // Only a clean end of file counts. A read error, or a file that grew past the limit after
        // the size check, fails here.
        readable = got == 0;
    } else if (readable) {
        ::close(fd);
        error = what + " " + path
            + " must be a regular file of at most 64 KB, owned by this user and closed to group and others "
              "(chmod 600)";
        return std::nullopt;
    }
    ::close(fd);
    if (!readable) {
        error = "cannot read " + what + " " + path;
        return std::nullopt;
    }
    return text;
}

}
