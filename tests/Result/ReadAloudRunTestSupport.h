#pragma once
// Read-aloud through the whole app, headless on the fake clock, against the local services' Polly stand-in
// (espeak-ng), signed with a key pair written for the run: the fixture, a French text of a chosen length, the script
// that pastes it and opens the result page, and the recorder that samples every frame for Tests::CountSpeechSync.
//
//   struct MyRun : Tests::ReadAloudRunFixture { };
//   Tests::SpeechSyncRecording recording;
//   RunApp({ { Tests::ReadAloudRunFixture::PasteScript(text), [&] { AttachRecorder(recording); } },
//            { "tap Screen_Resultat/BottomMenu/SpeechButton\nwait-until-active 240 ReadAloudPlaying\n...", ... } });
//   const auto figures = Tests::CountSpeechSync(recording);

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Platform/Audio/IAudioPlayer.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"
#include "Speech/SpeechSync.h"
#include "Support/AppRunFixture.h"
#include "Support/PagePhoto.h"

#include <iterator>
#include <string>

namespace Tests {

// French sentences of at least `codePoints` code points, words apart by single spaces; `words` says how many.
inline std::string ReadAloudFrenchText(size_t codePoints, size_t& words)
{
    static const char* const kWords[] = { "Le", "petit", "chat", "dort", "sur", "le", "tapis", "rouge,", "près", "de",
        "la", "fenêtre", "ouverte.", "Demain,", "nous", "irons", "à", "l'école", "avec", "Léa", "et", "Mathéo", "qui",
        "aiment", "les", "histoires", "d'été." };
    std::string out;
    size_t count = 0;
    for (words = 0; count < codePoints; ++words) {
        std::string word = words ? " " : "";
        word += kWords[words % std::size(kWords)];
        out += word;
        for (unsigned char c : word)
            count += (c & 0xC0) != 0x80;
    }
    return out;
}

// Once a frame, at the updates: what the scripts hear and the words the page marked by the end of the frame before.
// Turns `playing` on once the reading plays, so that a script can wait for it, and keeps the reading's marks,
// groups and packets, which the speaker lets go at its end. The recording outlives the app's objects.
class ReadAloudRecorder : public Engine::Component {
public:
    using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;

    SpeechSyncRecording* out = nullptr;
    Engine::GameObject* playing = nullptr;

protected:
    void Update() override
    {
        if (!out)
            return;
        auto* page = Corvane::Scripts::Screens::ResultPageInUse::Get();
        SpeechSyncRecording& r = *out;
        r.samples.push_back({ Platform::PlatformServices::Audio().Time() * 1000,
            page ? page->currentWordHighlighted : std::vector<int> {}, Speaker::isTimerRunning });
        if (Speaker::isTimerRunning && r.groups.empty() && Speaker::wth) {
            r.marks = Corvane::Scripts::Tools::Speech::AWSPollySpeechMark::allSpeechesMark;
            r.groups = Speaker::wth->wordsToHighlight;
            r.packets = Speaker::savedPackets;
            if (playing)
                playing->SetActive(true);
        }
    }
};

struct ReadAloudRunFixture : AppRunFixture {
    static constexpr const char* kSpeechButton = "Screen_Resultat/BottomMenu/SpeechButton";
    // Activated by the recorder once the reading plays.
    static constexpr const char* kPlayingMarker = "ReadAloudPlaying";

    std::string PageJpeg() override { return PhotographedPage("Le chat dort.", 600, 400, 30); }

    ReadAloudRunFixture() { amazonStandIns = true; }


    // Starts sampling every frame into `recording`, with the playing marker off until the reading plays.
    static void AttachRecorder(SpeechSyncRecording& recording)
    {
        auto* marker = Engine::GameObject::Create(kPlayingMarker);
        marker->SetActive(false);
        auto* recorder = Engine::GameObject::Create("ReadAloudRecorder")->AddComponent<ReadAloudRecorder>();
        recorder->playing = marker;
        recorder->out = &recording;
    }
};

}
