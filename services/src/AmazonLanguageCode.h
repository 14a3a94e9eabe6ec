#pragma once
// Language codes as Amazon's language services write them, from the ones the app's ISO table and the language
// identifier use: lower-case language, upper-case region, Hebrew as "he".

#include <string>

namespace QuilboServices {

class AmazonLanguageCode {
public:
    static std::string Normalise(const std::string& code);
    // The language part: "pt" for "pt-PT".
    static std::string Language(const std::string& code);
};

}
