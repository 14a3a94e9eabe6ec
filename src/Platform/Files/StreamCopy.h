#pragma once
// Copies a stream into a new file, read chunk by chunk until the stream ends. A read of zero bytes is the end (a
// source that never ends cannot hang the copy), and so is `maxBytes`: a stream with more than that is refused. On
// any failure (a read error, too many bytes, a write that fails) the file is removed, so that a partial copy is
// never taken for the whole one.
//
//   auto copied = StreamCopy::Copy([&](std::span<uint8_t> chunk) { return read(fd, chunk.data(), chunk.size()); },
//                                  cache / "tempFile", StreamCopy::kMaxSharedFileBytes);
//   if (!copied) log(copied.Error());

#include "Platform/Result/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace Platform {

class StreamCopy {
public:
    static constexpr int64_t kMaxSharedFileBytes = 100ll << 20;

    // Fills the chunk's start; returns the bytes read, 0 at the end of the stream, below 0 on an error.
    using Read = std::function<int64_t(std::span<uint8_t> chunk)>;

    // The number of bytes copied, or why nothing was kept.
    static Result<int64_t, std::string> Copy(const Read& read, const std::filesystem::path& destination, int64_t maxBytes);
    // The same from a file (a path given on the command line, a picked file).
    static Result<int64_t, std::string> CopyFile(const std::filesystem::path& source, const std::filesystem::path& destination, int64_t maxBytes);
};

}
