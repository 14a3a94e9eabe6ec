#pragma once
// Speech from espeak-ng in its synchronous mode. The library keeps one global state and is not thread-safe, so
// the process has one synthesiser and every call holds its lock for the whole synthesis; calls from several
// connections wait their turn.
//
//   std::string error;
//   auto speech = EspeakSynthesizer::Instance().Speak("fr+f3", SpeechText::Read(text, SpeechTextType::Text), error);

#include "SpeechText.h"
#include "SynthesizedSpeech.h"

#include <mutex>
#include <optional>
#include <string>

namespace QuilboServices {

class EspeakSynthesizer {
public:
    static EspeakSynthesizer& Instance();

    // `voice` is an espeak-ng voice name with an optional "+variant". Runs are spoken one after the other, each
    // at its rate, their events placed on one time line.
    std::optional<SynthesizedSpeech> Speak(const std::string& voice, const SpeechText& text, std::string& error);

private:
    EspeakSynthesizer() = default;
    bool Initialize(std::string& error);

    std::mutex lock;
    int sampleRate = 0; // 0 until initialised, -1 when that failed
};

}
