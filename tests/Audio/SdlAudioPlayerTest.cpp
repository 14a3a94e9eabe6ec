// The desktop output on SDL's "dummy" audio driver, which takes queued audio at the pace of a real device and plays
// it nowhere: the position moves with real time, so each wait here polls (bounded), feeding the player as the
// frames do. Whether the sound reaches a loudspeaker is beyond what the dummy driver can show.

#include "Support/LogCapture.h"
#include "Support/SilentMp3.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/DesktopAudio.h"
#include "Platform/Audio/NullAudioPlayer.h"
#include "Platform/Audio/SdlAudioPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

using Platform::AudioClip;
using Platform::SdlAudioPlayer;

namespace {

constexpr double kFrame = 1.0 / 30.0;
// What the player queues ahead of the device at the most (a quarter of a second and one decoded block).
constexpr double kMostQueued = 0.25 + 4096 / 48000.0;

class SdlAudioPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER"))
            m_previousDriver = driver;
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override
    {
        if (m_previousDriver)
            ::setenv("SDL_AUDIODRIVER", m_previousDriver->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

    static AudioClip Clip(int ms)
    {
        auto clip = AudioClip::FromMp3(Tests::SilentMp3(ms));
        EXPECT_TRUE(clip.Ok());
        return clip.Ok() ? clip.Value() : AudioClip {};
    }

    // A player on the dummy output playing `clip` from 0; null when the output cannot be had.
    static std::unique_ptr<SdlAudioPlayer> Playing(const AudioClip& clip)
    {
        auto player = SdlAudioPlayer::Create();
        if (player) {
            player->SetClip(clip);
            player->Play();
        }
        return player;
    }

    // Feeds the players once a frame until `done` holds, for at most `timeout` of real time.
    static bool Until(const std::function<bool()>& done, std::initializer_list<SdlAudioPlayer*> players,
        std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            for (auto* player : players)
                player->Update(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    std::optional<std::string> m_previousDriver;
};

}

TEST_F(SdlAudioPlayerTest, WithoutAClipNothingPlaysAndABadClipIsRefusedAndSaidSo)
{
    auto player = SdlAudioPlayer::Create();
    ASSERT_NE(player, nullptr);
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->HasClip());
    EXPECT_EQ(player->Time(), 0);

    Tests::LogCapture log;
    player->SetClip(AudioClip { std::make_shared<const std::string>("no audio in here"), 1.0, 48000, 1 });
    EXPECT_FALSE(player->HasClip());
    EXPECT_TRUE(log.Contains("cannot be played"));
    player->Play();
    EXPECT_FALSE(player->IsPlaying());

    player->SetClip(Clip(480));
    EXPECT_TRUE(player->HasClip());
    EXPECT_FALSE(player->IsPlaying()); // a new clip waits at 0
    EXPECT_EQ(player->Time(), 0);
    player->ReleaseClip();
    EXPECT_FALSE(player->HasClip());
    EXPECT_EQ(player->Time(), 0);
}

// That a paused position holds while real time passes would take a wait on the clock: not shown here.
TEST_F(SdlAudioPlayerTest, ThePositionMovesWhilePlayingAndAResumeGoesOnFromThePause)
{
    auto player = Playing(Clip(3000));
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    double last = 0;
    bool steady = true;
    ASSERT_TRUE(Until([&] {
        const double now = player->Time();
        steady = steady && now >= last;
        last = now;
        return now >= 0.2;
    },
        { player.get() }));
    EXPECT_TRUE(steady);

    player->Pause();
    EXPECT_FALSE(player->IsPlaying());
    const double paused = player->Time();
    for (int i = 0; i < 10; ++i)
        player->Update(kFrame); // frames feed a paused player nothing
    EXPECT_EQ(player->Time(), paused);

    player->UnPause();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_GE(player->Time(), paused); // on from the pause, not from the top
    ASSERT_TRUE(Until([&] { return player->Time() > paused + 0.1; }, { player.get() }));
    EXPECT_LT(player->Time(), 3.0);
}

// The dummy driver has one output: a player that cannot open it keeps no clip and says why.
TEST_F(SdlAudioPlayerTest, ASecondPlayerCannotTakeTheOutputAndSaysSo)
{
    auto first = SdlAudioPlayer::Create();
    auto second = SdlAudioPlayer::Create();
    ASSERT_TRUE(first && second);
    first->SetClip(Clip(480));
    Tests::LogCapture log;
    second->SetClip(Clip(480));
    EXPECT_FALSE(second->HasClip());
    EXPECT_TRUE(log.Contains("cannot be opened"));
    first->ReleaseClip();
    second->SetClip(Clip(480));
    EXPECT_TRUE(second->HasClip());
}

TEST_F(SdlAudioPlayerTest, ASeekLandsWhereAskedAndStopRewinds)
{
    const AudioClip clip = Clip(3000);
    auto player = Playing(clip);
    ASSERT_NE(player, nullptr);

    player->SetTime(1.5); // while playing: on from there, at most what was queued since
    EXPECT_GE(player->Time(), 1.5);
    EXPECT_LT(player->Time(), 1.5 + kMostQueued);
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_TRUE(Until([&] { return player->Time() > 1.6; }, { player.get() }));

    player->Pause();
    player->SetTime(0.5); // while paused: resumes from there
    EXPECT_DOUBLE_EQ(player->Time(), 0.5);
    player->UnPause();
    ASSERT_TRUE(Until([&] { return player->Time() > 0.6; }, { player.get() }));
    EXPECT_LT(player->Time(), 1.5);

    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Time(), 0);
    player->UnPause(); // a stopped player is not paused
    EXPECT_FALSE(player->IsPlaying());

    player->SetTime(99); // clamped to the clip
    EXPECT_DOUBLE_EQ(player->Time(), clip.lengthInSeconds);
    player->Play(); // nothing left to play
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SdlAudioPlayerTest, TheClipsEndStopsPlaybackAtItsLength)
{
    const AudioClip clip = Clip(240);
    auto player = Playing(clip);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(Until([&] { return !player->IsPlaying(); }, { player.get() }));
    EXPECT_DOUBLE_EQ(player->Time(), clip.lengthInSeconds);

    player->Stop(); // from the top again
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_TRUE(Until([&] { return !player->IsPlaying(); }, { player.get() }));
    EXPECT_DOUBLE_EQ(player->Time(), clip.lengthInSeconds);
}

TEST_F(SdlAudioPlayerTest, TheDesktopPlaysOnTheDeviceWhenThereIsOneElseSilentlyAndSaysSo)
{
    using Platform::AudioOutputMode;
    using Platform::DesktopAudio;
    EXPECT_NE(dynamic_cast<SdlAudioPlayer*>(DesktopAudio::Create(AudioOutputMode::Device).get()), nullptr);
    EXPECT_NE(dynamic_cast<Platform::NullAudioPlayer*>(DesktopAudio::Create(AudioOutputMode::Headless).get()), nullptr);

    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Tests::LogCapture log;
    EXPECT_NE(dynamic_cast<Platform::NullAudioPlayer*>(DesktopAudio::Create(AudioOutputMode::Device).get()), nullptr);
    EXPECT_TRUE(log.Contains("speech plays silently"));
}
