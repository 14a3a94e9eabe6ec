/*
 * Sorts a link into a kind by comparing its start with a short table of prefixes, once text with
 * control characters has been turned away.
 */
#include "Platform/Links/LinkScheme.h"

#include <cctype>
#include <string>

namespace Platform {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefixes must be written in lower case. tolower is
        // undefined for negative char values, hence the cast.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

bool HasControlCharacter(std::string_view text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

}

LinkScheme SchemeOf(std::string_view address)
{
    if (HasControlCharacter(address))
        return LinkScheme::Refused;
    struct Known {
        std::string_view prefix;
        LinkScheme scheme;
    };
    static constexpr Known kKnown[] {
        { "https://", LinkScheme::Web },
        { "http://", LinkScheme::Web },
        { "mailto:", LinkScheme::Mail },
        { "tel:", LinkScheme::Phone },
    };
    for (const auto& known : kKnown) {
        if (StartsWithIgnoringCase(address, known.prefix) && address.size() > known.prefix.size())
            return known.scheme;
    }
    return LinkScheme::Refused;
}

}
