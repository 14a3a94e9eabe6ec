// The result page sets its speech and pause buttons when it is shown only once the speech audio holds a clip:
// until then they stay as they are, then the pause button shows while the clip plays, else the speech button.

#include "Result/ResultFixture.h"
#include "Support/AwsFakeServices.h"
#include "Support/SilentMp3.h"

#include "Engine/UI/Button.h"
#include "Platform/Audio/IAudioPlayer.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"

#include <gtest/gtest.h>

namespace {

using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;
using Tests::PageRouter;

struct ResultSpeechButtonsTest : Tests::ResultFixture {
    void SetUp() override
    {
        ResultFixture::SetUp();
        aws.Start();
        Speaker::clientConfigSource = [this] { return aws.ClientConfig(); };
        Engine::GameObject::Create("Audio")->AddComponent<Speaker>();
        driver->Step();
    }
    void TearDown() override
    {
        Speaker::clientConfigSource = {};
        ResultFixture::TearDown();
    }

    bool SpeechShown() const { return portrait->SpeechButton->gameObject()->activeSelf(); }
    bool PauseShown() const { return portrait->PauseButton->gameObject()->activeSelf(); }

    Tests::AwsFakeServices aws;
};

}

TEST_F(ResultSpeechButtonsTest, ShownBeforeAnyClipTheButtonsWaitForOneThenFollowWhetherItPlays)
{
    auto clip = Platform::AudioClip::FromMp3(Tests::SilentMp3(2000));
    ASSERT_TRUE(clip.Ok());
    auto& audio = Platform::PlatformServices::Audio();
    for (const bool plays : { false, true }) {
        SCOPED_TRACE(plays ? "the clip plays" : "the clip is loaded, not playing");
        // Any reading before has ended; the page is shown anew.
        Speaker::Stop();
        PageRouter::instance->LaunchScreen("Screen_Capture", "");
        driver->Step();
        ASSERT_FALSE(audio.HasClip());
        // Left as the clip will not have them.
        portrait->SpeechButton->gameObject()->SetActive(plays);
        portrait->PauseButton->gameObject()->SetActive(!plays);
        ShowNewText("Le chat dort sur le tapis.");
        driver->Step(3);
        EXPECT_EQ(SpeechShown(), plays);
        EXPECT_EQ(PauseShown(), !plays);

        audio.SetClip(clip.Value());
        if (plays)
            audio.Play();
        driver->Step();
        EXPECT_EQ(SpeechShown(), !plays);
        EXPECT_EQ(PauseShown(), plays);
    }
}

TEST_F(ResultSpeechButtonsTest, ShownWhileAClipPlaysThePauseButtonShowsAtOnce)
{
    PageRouter::instance->LaunchScreen("Screen_Capture", "");
    driver->Step();
    auto clip = Platform::AudioClip::FromMp3(Tests::SilentMp3(2000));
    ASSERT_TRUE(clip.Ok());
    auto& audio = Platform::PlatformServices::Audio();
    audio.SetClip(clip.Value());
    audio.Play();
    ShowNewText("Le chat dort sur le tapis.");
    EXPECT_FALSE(SpeechShown());
    EXPECT_TRUE(PauseShown());
}
