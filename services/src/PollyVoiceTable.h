#pragma once
// The speech stand-in's voices: Amazon Polly's standard voices for the languages the app reads aloud, each
// spoken by espeak-ng's voice of that language (female voices through one of its female variants). Listed in
// the order DescribeVoices answers, so the first voice of a language is the one the app picks.

#include "StandInVoice.h"

#include <string_view>
#include <vector>

namespace QuilboServices {

class PollyVoiceTable {
public:
    static const std::vector<StandInVoice>& All();
    static const StandInVoice* Find(std::string_view id);
    // Whether Polly knows the language code at all (it refuses others); a known code may have no voice here.
    static bool IsPollyLanguageCode(std::string_view code);
};

}
