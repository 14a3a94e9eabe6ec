#pragma once
// The speech marks of the last reading, read from the speech-mark file that the speaker writes: one JSON object per
// line, the packets' answers one after another, each packet's times starting again at 0. Reading puts the word marks
// on one time line across the packets and finds where the speech ends. App-wide state, main thread only.
//
//   AWSPollySpeechMark::savedFilePath = folder + "speech.json";
//   if (AWSPollySpeechMark::ReadFile(packetLengthsInMs)) { ... AWSPollySpeechMark::allSpeechesMark ... }

#include "Engine/Core/StaticStores.h"
#include "Scripts/Tools/Speech/SpeechMark.h"
#include "Scripts/Tools/Speech/SpeechPacket.h"

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Speech {

class AWSPollySpeechMark {
public:
    // The speaker's folder followed by "speech.json".
    static inline std::string savedFilePath;
    // The word marks of the last reading, in file order, their times on the whole audio's time line.
    static inline std::vector<SpeechMark> allSpeechesMark;
    // Where the speech ends on the audio's time line, in milliseconds.
    static inline int endOfSpeechInMs = 0;

    static constexpr int END_OF_SPEECH_MARGIN_MS = 3000;

    // Refills allSpeechesMark and endOfSpeechInMs from savedFilePath.
    // packetAudioLengthsInMs: the audio length of each packet in packet order, when the speaker knows them; each
    // packet then starts where the audio of the packets before it ends, and the speech ends no earlier than the
    // audio. Without them a packet starts at the last word of the packet before it.
    // No file: no marks, and the end time keeps its value. Returns false, with no marks and an end time of 0, when
    // the file cannot be read or one of its lines is not a speech mark.
    static bool ReadFile(const std::vector<int>& packetAudioLengthsInMs = {});
    // The read of a speech the speaker generated, which knows each packet's lines and audio length: packet k takes
    // its lines in file order and starts at the sum of the audio lengths before it. A missing file is an error.
    static bool ReadFile(const std::vector<SpeechPacket>& packets);

    // No file, no marks, an end time of 0 (scene reload, teardown, between tests).
    static void Reset()
    {
        savedFilePath.clear();
        allSpeechesMark.clear();
        endOfSpeechInMs = 0;
    }

private:
    // packets: the speaker's packet lines, or null to find packets where a word's time drops.
    static bool Read(const std::vector<int>& packetAudioLengthsInMs, const std::vector<SpeechPacket>* packets);

    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
