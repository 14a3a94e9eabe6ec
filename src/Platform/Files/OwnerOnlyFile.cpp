#include "Platform/Files/OwnerOnlyFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

OwnerOnlyRead OwnerOnlyFile::Read(const std::filesystem::path& file, size_t maxBytes)
{
    OwnerOnlyRead result;
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        result.missing = errno == ENOENT;
        result.problem = std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        result.problem = "it is not a regular file";
    else if (info.st_uid != ::geteuid())
        result.problem = "it belongs to another user";
    else if ((info.st_mode & 077) != 0)
        result.problem = "others may read or change it; make it readable by its owner alone (chmod 600)";
    else if (static_cast<size_t>(info.st_size) > maxBytes)
        result.problem = "it is larger than expected";
    if (result.problem.empty()) {
        std::string content(static_cast<size_t>(info.st_size), '\0');
        size_t got = 0;
        while (got < content.size()) {
            ssize_t n = ::read(fd, content.data() + got, content.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        if (got == content.size())
            result.content = std::move(content);
        else
            result.problem = "it cannot be read";
    }
    ::close(fd);
    return result;
}

}
