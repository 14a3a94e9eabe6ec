#pragma once
// MP3 from mono 16-bit samples with LAME, at Polly's bit rate for standard voices (48 kbit/s).
//
// No Xing/LAME tag is written, so a decoder plays the encoder's and its own delay as silence before the speech:
// LeadMilliseconds says how long, and the speech marks are moved by it so that they fall where the words are heard.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QuilboServices {

class Mp3Encoder {
public:
    static std::optional<std::string> Encode(const std::vector<std::int16_t>& samples, int inputRate, int outputRate,
        std::string& error);
    static int LeadMilliseconds(int inputRate, int outputRate);
};

}
