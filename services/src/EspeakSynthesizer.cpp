/*
 * Drives the espeak-ng library and gathers its sound and timing events into one result. Each run
 * of text is synthesised in turn with its own Collector, which the library hands back to the
 * callback through user_data. The callback appends samples and shifts event times and character
 * positions from the run to the whole text. Library state, such as the voice and rate, is global,
 * so the lock is held from the voice choice to the last run.
 */
#include "EspeakSynthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>

namespace QuilboServices {

namespace {

// What the callback needs to place one run within the whole: the milliseconds already spoken and
// the index of the run's first character. It lives on the stack of Speak, which works because
// synchronous synthesis finishes its callbacks before returning.
struct Collector {
    SynthesizedSpeech* speech = nullptr;
    int offsetMilliseconds = 0;
    std::size_t firstCharacter = 0;
    std::size_t runCharacters = 0;
};

int Collect(short* samples, int count, espeak_EVENT* events)
{
    if (!events)
        return 0;
    auto* collector = static_cast<Collector*>(events->user_data);
    if (!collector)
        return 0;
    SynthesizedSpeech& speech = *collector->speech;
    if (samples && count > 0)
        speech.samples.insert(speech.samples.end(), samples, samples + count);
    for (espeak_EVENT* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        SpeechEvent out;
        out.milliseconds = collector->offsetMilliseconds + event->audio_position;
        // Positions count characters of the run from 1.
        std::size_t position = event->text_position > 0 ? static_cast<std::size_t>(event->text_position - 1) : 0;
        // A position beyond the run is pulled back to its last character, so an event does not
        // point into the next run. For a run starting at 10 with 4 characters, position 3 gives 12
        // and position 9 gives 13.
        if (position >= collector->runCharacters)
            position = collector->runCharacters > 0 ? collector->runCharacters - 1 : 0;
        out.character = collector->firstCharacter + position;
        if (event->type == espeakEVENT_WORD) {
            out.kind = SpeechEventKind::Word;
            out.length = event->length > 0 ? static_cast<std::size_t>(event->length) : 0;
        } else if (event->type == espeakEVENT_SENTENCE) {
            out.kind = SpeechEventKind::Sentence;
        } else if (event->type == espeakEVENT_PHONEME) {
            out.kind = SpeechEventKind::Phoneme;
            // A phoneme name may fill the whole field with no terminating zero; the extra byte
            // supplies one.
            char name[sizeof event->id.string + 1] = {};
            std::memcpy(name, event->id.string, sizeof event->id.string);
            out.phoneme = name;
        } else {
            continue;
        }
        speech.events.push_back(std::move(out));
    }
    // Zero tells the library to carry on; 1 would stop the synthesis.
    return 0;
}

std::size_t CountCharacters(const std::string& utf8)
{
    std::size_t count = 0;
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

}

EspeakSynthesizer& EspeakSynthesizer::Instance()
{
    static EspeakSynthesizer synthesizer;
    return synthesizer;
}

bool EspeakSynthesizer::Initialize(std::string& error)
{
    // Runs under the lock taken by Speak. A failure is remembered as -1 and not tried again for
    // the life of the process.
    if (sampleRate == 0) {
        // DONT_EXIT: a missing data folder must fail this call, not end the process.
        int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
            espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
        sampleRate = rate > 0 ? rate : -1;
        if (sampleRate > 0)
            espeak_SetSynthCallback(Collect);
    }
    if (sampleRate < 0)
        error = "espeak-ng could not start (is espeak-ng-data installed?)";
    return sampleRate > 0;
}

std::optional<SynthesizedSpeech> EspeakSynthesizer::Speak(const std::string& voice, const SpeechText& text,
    std::string& error)
{
    std::lock_guard<std::mutex> guard(lock);
    if (!Initialize(error))
        return std::nullopt;
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
        error = "espeak-ng has no voice " + voice;
        return std::nullopt;
    }
    SynthesizedSpeech speech;
    speech.sampleRate = sampleRate;
    for (const SpeechRun& run : text.runs) {
        if (run.text.empty())
            continue;
        // The offset comes from the samples gathered so far: 22050 samples at 22050 Hz put the
        // next run at 1000 ms. The product needs long long, as it would overflow a 32-bit int
        // after about 97 seconds of sound at that rate.
        Collector collector { &speech,
            static_cast<int>(static_cast<long long>(speech.samples.size()) * 1000 / sampleRate), run.firstCharacter,
            CountCharacters(run.text) };
        espeak_SetParameter(espeakRATE, run.wordsPerMinute, 0);
        // The size includes the terminating zero. POS_CHARACTER goes with a start position of 0,
        // so the run is spoken from its beginning.
        espeak_ERROR result = espeak_Synth(run.text.c_str(), run.text.size() + 1, 0, POS_CHARACTER, 0,
            espeakCHARS_UTF8, nullptr, &collector);
        if (result != EE_OK) {
            error = "espeak-ng could not synthesise the text";
            // Speech from earlier runs is dropped with the result; a caller gets the whole text or
            // nothing.
            return std::nullopt;
        }
        espeak_Synchronize();
    }
    return speech;
}

}
