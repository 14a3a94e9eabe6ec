/*
 * Opens the MP3 once to learn its length and format, then drops that decoder and keeps only the
 * compressed bytes, shared with later streams.
 */
#include "Platform/Audio/AudioClip.h"

#include "Platform/Audio/Mp3Stream.h"

namespace Platform {

Result<AudioClip, std::string> AudioClip::FromMp3(std::string bytes)
{
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    auto stream = Mp3Stream::Open(shared);
    if (!stream)
        return Result<AudioClip, std::string>::Failure(stream.Error());
    const Mp3Stream& opened = *stream.Value();
    return AudioClip { shared, opened.LengthInSeconds(), opened.SampleRate(), opened.Channels() };
}

}
