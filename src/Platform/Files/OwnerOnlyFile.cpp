/*
 * Opens a file once, judges it through that descriptor, and reads it only when no check has
 * objected. Refuse records the reason and its wording together, and a non-empty problem is what
 * later steps take as "refused". The content is set only after a complete read.
 */
#include "Platform/Files/OwnerOnlyFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

void Refuse(OwnerOnlyRead& result, OwnerOnlyRefusal refusal, std::string problem)
{
    result.refusal = refusal;
    result.problem = std::move(problem);
}

}

OwnerOnlyRead OwnerOnlyFile::Read(const std::filesystem::path& file, size_t maxBytes)
{
    OwnerOnlyRead result;
    // O_NOFOLLOW covers only the last part of the path; links among the parent folders are still
    // followed.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Copied at once, since later calls may change errno.
        int error = errno;
        result.missing = error == ENOENT;
        if (result.missing)
            Refuse(result, OwnerOnlyRefusal::Missing, std::strerror(error));
        else if (error == ELOOP) // O_NOFOLLOW met a link as the last part of the path
            Refuse(result, OwnerOnlyRefusal::NotRegular, "it is a symbolic link");
        else
            Refuse(result, OwnerOnlyRefusal::CannotOpen, std::strerror(error));
        return result;
    }
    struct stat info {};
    bool inspected = ::fstat(fd, &info) == 0;
    if (inspected)
        result.mode = static_cast<unsigned>(info.st_mode & 07777);
    // The first check that fails decides the refusal. Mode 0640 leaves 040 under the mask 077 and
    // is refused; 0600 leaves 0 and passes.
    if (!inspected || !S_ISREG(info.st_mode))
        Refuse(result, OwnerOnlyRefusal::NotRegular, "it is not a regular file");
    else if (info.st_uid != ::geteuid())
        Refuse(result, OwnerOnlyRefusal::OtherOwner, "it belongs to another user");
    else if ((info.st_mode & 077) != 0)
        Refuse(result, OwnerOnlyRefusal::OpenToOthers,
            "others may read or change it; make it readable by its owner alone (chmod 600)");
    else if (static_cast<size_t>(info.st_size) > maxBytes)
        Refuse(result, OwnerOnlyRefusal::TooLarge, "it is larger than expected");
    if (result.problem.empty()) {
        std::string content(static_cast<size_t>(info.st_size), '\0');
        size_t got = 0;
        while (got < content.size()) {
            ssize_t n = ::read(fd, content.data() + got, content.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            // A read of 0 here means the file ended before the size fstat gave; the short count
            // then becomes CannotRead.
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        // An empty file passes too: its content is an empty string, not an absent one.
        if (got == content.size())
            result.content = std::move(content);
        else
            Refuse(result, OwnerOnlyRefusal::CannotRead, "it cannot be read");
    }
    ::close(fd);
    return result;
}

}
