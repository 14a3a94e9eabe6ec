/*
 * Checks MP3 clips and streams against generated silence of known length, then the silent player
 * that moves its position only by the durations it is fed. The last test connects the app's player
 * to the frame loop and drives it with a clock under the test's control, so no sound device or
 * real waiting is needed.
 */
#include "Support/FrameDriver.h"
#include "Support/SilentMp3.h"

#include "App/PlatformSetup.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/MemoryAudioPlayer.h"
#include "Platform/Audio/Mp3Stream.h"
#include "Platform/Audio/NullAudioPlayer.h"
#include "Platform/Services/PlatformServices.h"

#include <gtest/gtest.h>

#include <vector>

using Platform::AudioClip;
using Platform::Mp3Stream;
using Platform::NullAudioPlayer;

namespace {

AudioClip Clip(int ms)
{
    auto clip = AudioClip::FromMp3(Tests::SilentMp3(ms));
    EXPECT_TRUE(clip.Ok());
    return clip.Ok() ? clip.Value() : AudioClip {};
}

}

TEST(AudioClip, TheLengthIsExactToTheSample)
{
    for (int ms : { 48, 1000, 250 * 37, 600000 }) {
        auto clip = AudioClip::FromMp3(Tests::SilentMp3(ms));
        ASSERT_TRUE(clip.Ok()) << ms << ": " << clip.Error();
        // Rounds up to whole frames of 1152 samples, 24 ms each at 48 kHz. For 1000 ms that is
        // 1023 / 24 = 42 frames, or 48384 samples, so the clip lasts 1.008 s rather than 1 s.
        const int frames = (ms + 23) / 24;
        EXPECT_DOUBLE_EQ(clip.Value().lengthInSeconds, frames * 1152 / 48000.0) << ms;
        EXPECT_EQ(clip.Value().sampleRate, 48000);
        EXPECT_EQ(clip.Value().channels, 1);
    }
}

TEST(AudioClip, BytesThatAreNoMp3AreAnErrorThatSaysSo)
{
    for (std::string bytes : { std::string(), std::string("not audio at all, only text"), std::string(5000, '\0') }) {
        auto clip = AudioClip::FromMp3(bytes);
        ASSERT_FALSE(clip.Ok()) << bytes.size();
        EXPECT_FALSE(clip.Error().empty());
    }
}

TEST(Mp3Stream, ASeekLandsOnTheSampleAndReadsOnToTheEnd)
{
    auto opened = Mp3Stream::Open(std::make_shared<const std::string>(Tests::SilentMp3(240))); // 10 frames
    ASSERT_TRUE(opened.Ok());
    Mp3Stream& stream = *opened.Value();
    EXPECT_EQ(stream.LengthInSamples(), 11520);
    EXPECT_EQ(stream.SeekToSample(5000), 5000);
    // Filled with 1 so that a 0 found later must have been written by a read.
    std::vector<int16_t> buffer(4096, 1);
    size_t read = 0, got = 0;
    while ((got = stream.Read(buffer.data(), buffer.size())) > 0)
        read += got;
    EXPECT_EQ(read, 11520u - 5000u);
    EXPECT_EQ(buffer[0], 0); // silence
    EXPECT_EQ(stream.SeekToSample(1 << 30), 11520); // clamped to the end
}

TEST(NullAudioPlayer, PlaysPausesResumesAndStopsOnTheFramesItIsGiven)
{
    NullAudioPlayer player;
    player.Play();
    EXPECT_FALSE(player.IsPlaying()); // no clip
    EXPECT_FALSE(player.HasClip());

    // 1008 ms is exactly 42 frames of 24 ms, so the clip's length is 1.008 s with no rounding.
    player.SetClip(Clip(1008));
    EXPECT_TRUE(player.HasClip());
    player.Update(0.5);
    EXPECT_EQ(player.Time(), 0); // not playing: the frames move nothing
    player.Play();
    player.Update(0.25);
    EXPECT_DOUBLE_EQ(player.Time(), 0.25);

    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    player.Update(0.25);
    EXPECT_DOUBLE_EQ(player.Time(), 0.25);
    player.UnPause();
    EXPECT_TRUE(player.IsPlaying());
    player.UnPause(); // resuming what plays changes nothing
    player.Update(0.25);
    EXPECT_DOUBLE_EQ(player.Time(), 0.5);

    player.SetTime(9); // clamped to the clip
    EXPECT_DOUBLE_EQ(player.Time(), 1.008);
    player.SetTime(0.9);
    // 0.9 + 0.5 would give 1.4, past the clip's 1.008 s.
    player.Update(0.5); // the end stops it at the clip's length
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(player.Time(), 1.008);

    player.Play();
    EXPECT_FALSE(player.IsPlaying()); // at the end: nothing left to play
    player.Stop();
    EXPECT_EQ(player.Time(), 0);
    player.UnPause();
    EXPECT_FALSE(player.IsPlaying()); // a stopped player is not paused
    player.ReleaseClip();
    EXPECT_FALSE(player.HasClip());
}

TEST(NullAudioPlayer, TheAppsFramesMoveThePositionByTheirDuration)
{
    Tests::FrameDriver driver;
    // Reset here to start from a new player, and again at the end so that this clip and its
    // recorded calls don't reach the next test.
    Platform::PlatformServices::Reset();
    auto& player = static_cast<Platform::MemoryAudioPlayer&>(Platform::PlatformServices::Audio());
    const Engine::FrameHook hook = App::HookAudioIntoFrames(driver.runtime());
    player.SetClip(Clip(2000));
    player.Play();
    driver.Step(30);
    EXPECT_NEAR(player.Time(), 1.0, 1e-6);
    // One step after a 150 ms advance must move the position by 0.150, not by the usual thirtieth
    // of a second.
    driver.clock().Advance(0.150);
    driver.runtime().Step();
    EXPECT_NEAR(player.Time(), 1.150, 1e-6);
    // The frames' updates are not among the recorded calls, so the list stays the same however
    // many frames run.
    EXPECT_EQ(player.calls, (std::vector<std::string> { "SetClip", "Play" }));
    Platform::PlatformServices::Reset();
}
