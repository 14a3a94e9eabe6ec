/*
 * Holds the fixed list of voices and answers lookups in it by voice id, plus a separate list of
 * language codes that count as known. DescribeVoices walks the whole list and uses the code check
 * to tell a wrong code from one without voices; SynthesizeSpeech finds a single voice and takes
 * its espeak-ng name from the row. Nothing changes after first use, so references and pointers
 * into the list can be kept.
 */
#include "PollyVoiceTable.h"

#include <algorithm>

namespace QuilboServices {

// The list is built on the first call, which C++ makes thread-safe for a local static, and is
// shared by all later ones.
const std::vector<StandInVoice>& PollyVoiceTable::All()
{
    // The last column is the voice name given to espeak-ng; each Female row adds "+f3" to the
    // language, as in "da+f3" beside the male "da". Page tokens are offsets into this order, so
    // moving or inserting rows changes what a token points at.
    static const std::vector<StandInVoice> voices {
        { "Zeina", "Female", "arb", "Arabic", "ar+f3" },
        { "Gwyneth", "Female", "cy-GB", "Welsh", "cy+f3" },
        { "Naja", "Female", "da-DK", "Danish", "da+f3" },
        { "Mads", "Male", "da-DK", "Danish", "da" },
        { "Marlene", "Female", "de-DE", "German", "de+f3" },
        { "Hans", "Male", "de-DE", "German", "de" },
        { "Amy", "Female", "en-GB", "British English", "en+f3" },
        { "Brian", "Male", "en-GB", "British English", "en" },
        { "Joanna", "Female", "en-US", "US English", "en-us+f3" },
        { "Matthew", "Male", "en-US", "US English", "en-us" },
        { "Conchita", "Female", "es-ES", "Castilian Spanish", "es+f3" },
        { "Enrique", "Male", "es-ES", "Castilian Spanish", "es" },
        { "Celine", "Female", "fr-FR", "French", "fr+f3" },
        { "Mathieu", "Male", "fr-FR", "French", "fr" },
        { "Aditi", "Female", "hi-IN", "Hindi", "hi+f3" },
        { "Dora", "Female", "is-IS", "Icelandic", "is+f3" },
        { "Karl", "Male", "is-IS", "Icelandic", "is" },
        { "Carla", "Female", "it-IT", "Italian", "it+f3" },
        { "Giorgio", "Male", "it-IT", "Italian", "it" },
        { "Mizuki", "Female", "ja-JP", "Japanese", "ja+f3" },
        { "Takumi", "Male", "ja-JP", "Japanese", "ja" },
        { "Seoyeon", "Female", "ko-KR", "Korean", "ko+f3" },
        { "Liv", "Female", "nb-NO", "Norwegian", "nb+f3" },
        { "Lotte", "Female", "nl-NL", "Dutch", "nl+f3" },
        { "Ruben", "Male", "nl-NL", "Dutch", "nl" },
        { "Ewa", "Female", "pl-PL", "Polish", "pl+f3" },
        { "Jacek", "Male", "pl-PL", "Polish", "pl" },
        { "Camila", "Female", "pt-BR", "Brazilian Portuguese", "pt-br+f3" },
        { "Ricardo", "Male", "pt-BR", "Brazilian Portuguese", "pt-br" },
        { "Ines", "Female", "pt-PT", "Portuguese", "pt+f3" },
        { "Cristiano", "Male", "pt-PT", "Portuguese", "pt" },
        { "Carmen", "Female", "ro-RO", "Romanian", "ro+f3" },
        { "Tatyana", "Female", "ru-RU", "Russian", "ru+f3" },
        { "Maxim", "Male", "ru-RU", "Russian", "ru" },
        { "Astrid", "Female", "sv-SE", "Swedish", "sv+f3" },
        { "Filiz", "Female", "tr-TR", "Turkish", "tr+f3" },
    };
    return voices;
}

// Matches the id exactly, case included: "Amy" is found, "amy" gives nullptr. The caller must test
// for that before using the voice.
const StandInVoice* PollyVoiceTable::Find(std::string_view id)
{
    const auto& voices = All();
    auto found = std::find_if(voices.begin(), voices.end(), [&](const StandInVoice& v) { return v.id == id; });
    return found == voices.end() ? nullptr : &*found;
}

// This list is wider than the voice table: "fr-CA" is known but has no row, so filtering by it
// yields an empty list instead of an error. Each language code in the table must also stand here,
// or DescribeVoices would refuse to filter by it.
bool PollyVoiceTable::IsPollyLanguageCode(std::string_view code)
{
    static constexpr std::string_view codes[] = { "arb", "cmn-CN", "cy-GB", "da-DK", "de-DE", "en-AU", "en-GB",
        "en-GB-WLS", "en-IN", "en-US", "es-ES", "es-MX", "es-US", "fr-CA", "fr-FR", "is-IS", "it-IT", "ja-JP",
        "hi-IN", "ko-KR", "nb-NO", "nl-NL", "pl-PL", "pt-BR", "pt-PT", "ro-RO", "ru-RU", "sv-SE", "tr-TR", "en-NZ",
        "en-ZA", "ca-ES", "de-AT", "yue-CN", "ar-AE", "fi-FI", "en-IE", "nl-BE", "fr-BE", "cs-CZ", "de-CH",
        "en-SG" };
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

}
