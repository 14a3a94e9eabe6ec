#pragma once
// Polly's visemes (p t S T f k i r s u @ a e E o O sil) for espeak-ng's phoneme names, by the shape of the mouth
// at the phoneme's start; a coarse match, good enough to move lips, not to read them.

#include <optional>
#include <string>
#include <string_view>

namespace QuilboServices {

class VisemeTable {
public:
    static std::optional<std::string> ForPhoneme(std::string_view phoneme);
};

}
