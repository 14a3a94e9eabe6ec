/*
 * Maps a phoneme to a viseme by its first character, after trying the two-character affricates.
 */
#include "VisemeTable.h"

namespace QuilboServices {

std::optional<std::string> VisemeTable::ForPhoneme(std::string_view phoneme)
{
    // The switch reads phoneme[0], which an empty view does not have.
    if (phoneme.empty())
        return std::nullopt;
    // Must come before the switch, which would see only the 't' or 'd' and answer "t". So "tS"
    // gives "S", while "t" alone gives "t".
    if (phoneme.starts_with("tS") || phoneme.starts_with("dZ"))
        return "S";
    switch (phoneme[0]) {
    case '_': return "sil";
    case 'p': case 'b': case 'm': return "p";
    case 'f': case 'v': return "f";
    case 'T': case 'D': return "T";
    case 't': case 'd': case 'n': case 'l': case 'L': return "t";
    case 'S': case 'Z': return "S";
    case 'k': case 'g': case 'N': case 'x': case 'h': case 'q': return "k";
    case 'r': case 'R': return "r";
    case 's': case 'z': return "s";
    case 'i': case 'I': case 'j': return "i";
    case 'u': case 'U': case 'w': case 'y': case 'Y': return "u";
    case '@': case '3': return "@";
    case 'a': case 'A': case '&': case 'V': return "a";
    case 'e': return "e";
    case 'E': case 'W': return "E";
    case 'o': return "o";
    case 'O': case '0': return "O";
    default: return std::nullopt;
    }
}

}
