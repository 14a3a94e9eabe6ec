#pragma once
// One voice of the speech stand-in: Amazon Polly's description of it and the espeak-ng voice that speaks it.

#include <string>

namespace QuilboServices {

struct StandInVoice {
    std::string id;           // Polly's voice id, also its name ("Joanna")
    std::string gender;       // "Female" or "Male"
    std::string languageCode; // Polly's code ("en-US", "arb")
    std::string languageName; // Polly's name ("US English")
    std::string espeakVoice;  // espeak-ng voice and variant ("en-us+f3")
};

}
