/*
 * Feeds libmpg123 from a shared memory buffer through read and seek callbacks. Open fixes the
 * output format, scans the stream for its exact length and rewinds it, and only then hands the
 * stream out. Seeking and reading both move the one decoder position, counted in samples per
 * channel.
 */
#include "Platform/Audio/Mp3Stream.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace Platform {

namespace {

struct MemoryReader {
    std::shared_ptr<const std::string> bytes;
    size_t position = 0;
};

// Copies what is left when less than count remains; the 0 returned at the end of the buffer is the
// decoder's end of file.
ssize_t ReadMemory(void* handle, void* out, size_t count)
{
    auto* reader = static_cast<MemoryReader*>(handle);
    const size_t left = reader->bytes->size() - reader->position;
    const size_t n = std::min(count, left);
    std::memcpy(out, reader->bytes->data() + reader->position, n);
    reader->position += n;
    return static_cast<ssize_t>(n);
}

off_t SeekMemory(void* handle, off_t offset, int whence)
{
    auto* reader = static_cast<MemoryReader*>(handle);
    const auto size = static_cast<off_t>(reader->bytes->size());
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(reader->position) : size;
    const off_t target = base + offset;
    // The end itself is a valid position, from which the next read returns 0. A target outside the
    // buffer leaves the position as it was.
    if (target < 0 || target > size)
        return -1;
    reader->position = static_cast<size_t>(target);
    return target;
}

// mpg123_init is needed once per process on older library versions; later ones make it a no-op.
void InitLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

}

// Lives on the heap and is moved only by pointer, because the decoder keeps the address of reader.
struct Mp3Stream::Impl {
    MemoryReader reader;
    mpg123_handle* handle = nullptr;

    ~Impl()
    {
        // The handle is null when mpg123_new failed. The body runs before reader is destroyed, so
        // the bytes outlive the decoder that reads them.
        if (handle) {
            mpg123_close(handle);
            mpg123_delete(handle);
        }
    }
};

Mp3Stream::Mp3Stream(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

Mp3Stream::~Mp3Stream() = default;

Result<std::unique_ptr<Mp3Stream>, std::string> Mp3Stream::Open(std::shared_ptr<const std::string> bytes)
{
    using Failure = Result<std::unique_ptr<Mp3Stream>, std::string>;
    if (!bytes || bytes->empty())
        return Failure::Failure("the audio is empty");
    InitLibrary();
    auto impl = std::make_unique<Impl>();
    impl->reader.bytes = std::move(bytes);
    int error = MPG123_OK;
    impl->handle = mpg123_new(nullptr, &error);
    if (!impl->handle)
        return Failure::Failure(std::string("the MP3 decoder cannot start: ") + mpg123_plain_strerror(error));
    mpg123_param(impl->handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Takes the message from the handle, so it can be used only while impl still owns it, before
    // the move into the stream.
    auto fail = [&](const char* what) { return Failure::Failure(std::string(what) + ": " + mpg123_strerror(impl->handle)); };
    if (mpg123_replace_reader_handle(impl->handle, ReadMemory, SeekMemory, nullptr) != MPG123_OK
        || mpg123_open_handle(impl->handle, &impl->reader) != MPG123_OK)
        return fail("the audio cannot be opened as MP3");

    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(impl->handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
        return fail("the audio holds no MP3 frame");
    // One output format for the whole stream, whatever later frames say.
    mpg123_format_none(impl->handle);
    if (mpg123_format(impl->handle, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK)
        return fail("the MP3 format is not supported");
    // The scan walks all frames, which makes the length below exact rather than an estimate.
    if (mpg123_scan(impl->handle) != MPG123_OK)
        return fail("the MP3 cannot be scanned");
    const off_t length = mpg123_length(impl->handle);
    if (length <= 0)
        return Failure::Failure("the audio holds no MP3 frame");

    std::unique_ptr<Mp3Stream> stream(new Mp3Stream(std::move(impl)));
    stream->m_sampleRate = static_cast<int>(rate);
    stream->m_channels = channels;
    stream->m_lengthInSamples = length;
    stream->SeekToSample(0);
    return stream;
}

int64_t Mp3Stream::SeekToSample(int64_t sample)
{
    // In a stream of 1000 samples, -5 becomes 0 and 2000 becomes 1000, the end, where the next
    // Read gives 0.
    sample = std::clamp<int64_t>(sample, 0, m_lengthInSamples);
    const off_t at = mpg123_seek(m_impl->handle, static_cast<off_t>(sample), SEEK_SET);
    return at < 0 ? 0 : at;
}

size_t Mp3Stream::Read(int16_t* out, size_t maxFrames)
{
    size_t done = 0;
    // mpg123 counts bytes: 4096 stereo frames are 4096 * 2 * 2 = 16384 bytes, and the return below
    // divides by the same 4.
    const size_t bytes = maxFrames * static_cast<size_t>(m_channels) * sizeof(int16_t);
    for (;;) {
        const int result = mpg123_read(m_impl->handle, reinterpret_cast<unsigned char*>(out), bytes, &done);
        // A format notice carries no samples; the format is fixed, so read on.
        if (result == MPG123_NEW_FORMAT && done == 0)
            continue;
        // The result code is not looked at further: done already tells how much was decoded, so a
        // short last block is still returned.
        break;
    }
    return done / (static_cast<size_t>(m_channels) * sizeof(int16_t));
}

}
