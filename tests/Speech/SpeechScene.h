#pragma once
// A speaker on the fake clock against the loopback Polly: the settings store, the languages, the headless audio
// double moved on by the frames, and a voice list of a few voices per language.
//
//   Tests::SpeechScene s;
//   ASSERT_EQ(s.Speak("Bonjour tout le monde"), "");   // "" or the failure's message
//   s.driver.Step();

#include "Support/AwsFakeServices.h"
#include "Support/FrameDriver.h"

#include "App/PlatformSetup.h"
#include "Engine/Core/GameObject.h"
#include "Platform/Audio/MemoryAudioPlayer.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tests {

enum class VoiceList { Answered, Offline };

class SpeechScene {
public:
    using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;
    using SpeechState = Corvane::Scripts::Tools::Speech::SpeechState;

    // external: the frames of a scene the test built first (its canvas, its text); else a driver of its own.
    explicit SpeechScene(VoiceList voiceList = VoiceList::Answered, FrameDriver* external = nullptr)
        : m_ownDriver(external ? nullptr : std::make_unique<FrameDriver>())
        , driver(external ? *external : *m_ownDriver)
    {
        Platform::PlatformServices::Reset();
        aws.Start();
        aws.SetVoices({ { "Lea", "Female", "fr-FR", "French", { "neural" } },
                          { "Celine", "Female", "fr-FR", "French", { "standard" } },
                          { "Mathieu", "Male", "fr-FR", "French", { "standard", "neural" } },
                          { "Amy", "Female", "en-GB", "British English", { "standard" } },
                          { "Joanna", "Female", "en-US", "US English", { "standard" } },
                          { "Mizuki", "Female", "ja-JP", "Japanese", { "standard" } } },
            2);
        if (voiceList == VoiceList::Offline)
            aws.Fail(AwsFakeService::Polly, { 503, "ServiceUnavailableException", "offline" });
        auto* init = Engine::GameObject::Create("Init");
        store = init->AddComponent<Corvane::Scripts::Tools::Storage::AppStorageManager>();
        store->bm = Corvane::Scripts::Tools::Storage::BuildModeEnum::Testing;
        store->Init();
        Corvane::Scripts::Tools::Language::QuilboLanguage::InitLanguagesFromStorage();
        Speaker::clientConfigSource = [this] { return aws.ClientConfig(); };
        m_audioHook = App::HookAudioIntoFrames(driver.runtime());
        speaker = Engine::GameObject::Create("Speaker")->AddComponent<Speaker>();
        if (voiceList == VoiceList::Answered) {
            EXPECT_TRUE(driver.RunUntilRealtime([&] { return Speaker::allVoices.size() == 6; }));
        } else {
            auto fetching = speaker->getAvailableVoices(); // the one started at wake-up
            EXPECT_TRUE(driver.RunUntilRealtime([&] { return fetching.IsCompleted(); }));
        }
        driver.Step(2);
    }
    ~SpeechScene()
    {
        m_audioHook.reset();
        Platform::PlatformServices::Reset();
    }

    Platform::MemoryAudioPlayer& audio() { return static_cast<Platform::MemoryAudioPlayer&>(Platform::PlatformServices::Audio()); }

    // Runs Speak to its end; "" on success, else the failure's message.
    std::string Speak(const std::string& text, SpeechState state = SpeechState::ToGenerate)
    {
        auto speaking = speaker->Speak(text, state);
        return Finish(speaking);
    }
    std::string Finish(Engine::Task<void>& task)
    {
        EXPECT_TRUE(driver.RunUntilRealtime([&] { return task.IsCompleted(); }));
        try {
            task.Result();
            return {};
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    size_t SynthesisRequests() const { return aws.Requests(AwsFakeService::Polly).size() - VoiceRequests(); }
    size_t VoiceRequests() const
    {
        size_t n = 0;
        for (const auto& request : aws.Requests(AwsFakeService::Polly))
            n += request.path == "/v1/voices";
        return n;
    }

    AwsFakeServices aws;

private:
    std::unique_ptr<FrameDriver> m_ownDriver;

public:
    FrameDriver& driver;
    Corvane::Scripts::Tools::Storage::AppStorageManager* store = nullptr;
    Speaker* speaker = nullptr;

private:
    Engine::FrameHook m_audioHook;
};

}
