#pragma once
// What the speaker knows of one packet of a generated speech, for reading its marks on the audio's time line.

namespace Corvane::Scripts::Tools::Speech {

struct SpeechPacket {
    // Lines the packet's speech-mark answer takes in the file.
    int markLines = 0;
    // Length of the packet's audio, in milliseconds.
    int audioLengthInMs = 0;

    bool operator==(const SpeechPacket&) const = default;
};

}
