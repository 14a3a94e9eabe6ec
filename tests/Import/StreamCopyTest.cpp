// The copy of a shared file: whole to the end of the stream, ended by a zero-byte read, refused over its limit,
// and never left half-written.

#include "Import/ImportFixtures.h"
#include "Platform/Files/StreamCopy.h"
#include "Platform/Folders/TemporaryFolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <unistd.h>

namespace {

using Platform::StreamCopy;

// A stream that hands out its chunks one read at a time; -1 stands for a read error.
StreamCopy::Read Chunks(std::deque<std::string> chunks, int* reads = nullptr)
{
    // Each read takes the next chunk off the lambda's own copy of the deque, so the lambda has to
    // be mutable, and the caller's Case stays intact for its later checks.
    return [chunks = std::move(chunks), reads](std::span<uint8_t> into) mutable -> int64_t {
        if (reads)
            ++*reads;
        // A drained deque answers 0 on this read and on later ones, which is how a stream reports
        // its end.
        if (chunks.empty())
            return 0;
        std::string next = std::move(chunks.front());
        chunks.pop_front();
        if (next == "-1")
            return -1;
        // The copy is not bounded by into.size(), so a chunk has to fit the buffer that Copy
        // passes. The longest one in these tests has five bytes.
        std::memcpy(into.data(), next.data(), next.size());
        return int64_t(next.size());
    };
}

}

TEST(StreamCopyTest, CopiesToTheEndAndKeepsNothingOfAFailedCopy)
{
    struct Case {
        const char* name;
        std::deque<std::string> chunks;
        int64_t maxBytes;
        const char* copied; // nullptr: refused, no file left
    };
    // In the over-limit row the first chunk fits (3 of 5 bytes) and the second brings the total to
    // 6, so the refusal comes after bytes were already accepted. The row before it ends at 5 of 5
    // and must pass.
    const Case cases[] = {
        { "whole stream", { "Bon", "jour" }, 100, "Bonjour" },
        { "empty stream", {}, 100, "" },
        // A zero-length chunk is the end: what follows it is never waited for.
        { "zero-length chunk", { "abc", "", "def" }, 100, "abc" },
        { "exactly the limit", { "12345" }, 5, "12345" },
        { "over the limit", { "123", "456" }, 5, nullptr },
        { "read error", { "abc", "-1" }, 100, nullptr },
    };
    Platform::TemporaryFolders folders("quilbo-copy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto target = folders.Root() / "tempFile";
        // The target already exists in each case. A success must therefore replace the old content
        // completely, and a refused copy must leave neither its own bytes nor the older file.
        Tests::Import::WriteBytes(target, "an older file");
        auto result = StreamCopy::Copy(Chunks(c.chunks), target, c.maxBytes);
        if (c.copied) {
            ASSERT_TRUE(result) << result.Error();
            EXPECT_EQ(result.Value(), int64_t(std::strlen(c.copied)));
            EXPECT_EQ(Tests::Import::ReadBytes(target), c.copied);
        } else {
            ASSERT_FALSE(result);
            EXPECT_FALSE(std::filesystem::exists(target));
        }
    }
}

TEST(StreamCopyTest, AStreamThatNeverEndsStopsAtTheLimit)
{
    int reads = 0;
    auto endless = [&reads](std::span<uint8_t> into) -> int64_t {
        ++reads;
        std::memset(into.data(), 'x', into.size());
        return int64_t(into.size());
    };
    Platform::TemporaryFolders folders("quilbo-copy");
    auto result = StreamCopy::Copy(endless, folders.Root() / "tempFile", 1 << 20);
    EXPECT_FALSE(result);
    // With a 64 KiB buffer the 1 MiB limit is filled by 16 reads, and a 17th is allowed to find
    // out that the stream goes on. Smaller reads or reading on past the limit would exceed this
    // count.
    EXPECT_LE(reads, (1 << 20) / (64 * 1024) + 1);
    EXPECT_FALSE(std::filesystem::exists(folders.Root() / "tempFile"));
}

TEST(StreamCopyTest, AFileThatCannotBeReadIsNamedAndCopiesNothing)
{
    Platform::TemporaryFolders folders("quilbo-copy");
    const auto locked = folders.Root() / "locked.jpg";
    Tests::Import::WriteBytes(locked, "secret");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // The folder itself is a source too: on POSIX systems a folder can be opened for reading, and
    // the failure then comes from the read.
    for (const auto& source : { folders.Root() / "missing.jpg", locked, folders.Root() }) {
        SCOPED_TRACE(source.string());
        if (source == locked && ::geteuid() == 0)
            continue; // root reads anything
        auto result = StreamCopy::CopyFile(source, folders.Root() / "tempFile", 1000);
        ASSERT_FALSE(result);
        EXPECT_NE(result.Error().find(source.string()), std::string::npos) << result.Error();
        EXPECT_FALSE(std::filesystem::exists(folders.Root() / "tempFile"));
    }
}
