/*
 * Maps detector codes onto the app's table in two steps: an alias is translated first, and any
 * other code passes unchanged if the table lists it. Both lookups are exact and case-sensitive
 * linear scans over constant arrays, so no state is shared.
 */
#include "IsoLanguageCodes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace QuilboServices {

namespace {

// The distinct codes of the app's ISO table, in table order.
constexpr std::array<std::string_view, 78> kTableCodes = {
    "af", "am", "ar", "az", "be", "bg", "bn", "bs", "ca", "cs", "cy", "da", "de", "el", "en", "es", "et",
    "fa", "fi", "fr", "ga", "gu", "ha", "iw", "hi", "hr", "ht", "hu", "hy", "id", "is", "it", "ja", "ka",
    "kk", "km", "kn", "ko", "lo", "lt", "lv", "mk", "ml", "mn", "mr", "ms", "mt", "ne", "nl", "no", "pa",
    "pl", "ps", "pt", "pt-PT", "ro", "ru", "si", "sk", "sl", "so", "sq", "sr", "sv", "sw", "ta", "te", "th",
    "tl", "tr", "uk", "ur", "uz", "vi", "yi", "zh", "zh-TW", "N/A",
};

// Detector codes that name a table language differently.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kAliases = { {
    { "zh-Hant", "zh-TW" },
    { "he", "iw" },
    { "ji", "yi" },
    { "nn", "no" },
    { "nb", "no" },
    { "sr-ME", "sr" },
} };

}

bool IsoLanguageCodes::IsKnown(std::string_view code)
{
    return std::find(kTableCodes.begin(), kTableCodes.end(), code) != kTableCodes.end();
}

std::optional<std::string> IsoLanguageCodes::FromDetectorCode(std::string_view detectorCode)
{
    // None of the alias names is in the table, so without this step "nb" would be refused instead
    // of becoming "no".
    for (const auto& [from, to] : kAliases)
        if (detectorCode == from)
            return std::string(to);
    // "N/A" is a table entry, so IsKnown accepts it, but it names no language to count.
    if (detectorCode == "N/A" || !IsKnown(detectorCode))
        return std::nullopt;
    return std::string(detectorCode);
}

}
