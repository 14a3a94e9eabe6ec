/*
 * Copies bytes from a caller's read function into a file, counting them against a limit before
 * they are written. CopyFile checks and opens the source, then hands Copy a reader over its
 * descriptor, so both share the same limit and clean-up. Failures come back as text in the result.
 */
#include "Platform/Files/StreamCopy.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace Platform {

using CopyResult = Result<int64_t, std::string>;

CopyResult StreamCopy::Copy(const Read& read, const std::filesystem::path& destination, int64_t maxBytes)
{
    std::error_code ignored;
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out)
        return CopyResult::Failure("cannot write " + destination.string());
    // Used only once the destination has been opened: a failed open above returns without removing
    // anything.
    auto fail = [&](const std::string& why) {
        out.close();
        std::filesystem::remove(destination, ignored);
        return CopyResult::Failure(why);
    };
    std::vector<uint8_t> chunk(64 * 1024);
    int64_t total = 0;
    for (;;) {
        const int64_t got = read(chunk);
        if (got == 0)
            break;
        // A count above the chunk's size is treated as a read error, because writing that many
        // bytes would run past the buffer.
        if (got < 0 || got > int64_t(chunk.size()))
            return fail("the stream could not be read after " + std::to_string(total) + " bytes");
        // Exactly maxBytes is accepted. With a limit of 100000, a first read of 65536 and a second
        // of 34464 pass; a second of 34465 is refused before it is written.
        if (total + got > maxBytes)
            return fail("the stream holds more than " + std::to_string(maxBytes) + " bytes");
        if (!out.write(reinterpret_cast<const char*>(chunk.data()), std::streamsize(got)))
            return fail("cannot write " + destination.string());
        total += got;
    }
    // Closing writes out what is still buffered, so a full disk may show only here; the stream is
    // tested again for that reason.
    out.close();
    if (!out)
        return fail("cannot write " + destination.string());
    return total;
}

CopyResult StreamCopy::CopyFile(const std::filesystem::path& source, const std::filesystem::path& destination, int64_t maxBytes)
{
    std::error_code error;
    if (!std::filesystem::exists(source, error))
        return CopyResult::Failure("cannot read " + source.string() + ": there is no such file");
    // Follows links, so a link to a regular file is accepted while a folder is refused.
    if (!std::filesystem::is_regular_file(source, error))
        return CopyResult::Failure("cannot read " + source.string() + ": it is not a file");
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return CopyResult::Failure("cannot read " + source.string() + ": " + std::strerror(errno));
    auto copied = Copy(
        [fd](std::span<uint8_t> chunk) -> int64_t {
            for (;;) {
                const ssize_t got = ::read(fd, chunk.data(), chunk.size());
                // Only an interrupted read is repeated; any other negative result goes to Copy,
                // which ends with a failure.
                if (got >= 0 || errno != EINTR)
                    return got;
            }
        },
        destination, maxBytes);
    ::close(fd);
    // Copy knows nothing of the source, so its name is put in front of the reason here.
    if (!copied)
        return CopyResult::Failure(source.string() + ": " + copied.Error());
    return copied;
}

}
