/*
 * Copies the supported languages into static lists and answers lookups from them.
 * InitLanguagesFromStorage fills languageStorage, then derives the feature and UI lists from its
 * flags. Name lookups search the feature list and fall back on English, while
 * GetLanguageStorageFromIsoProperty searches all supported rows, so "es-MX" finds a storage row
 * there but GetLanguageName("es-MX") gives "English". Searches take the first match, which makes
 * list order part of the result.
 */
#include "Scripts/Tools/Language/QuilboLanguage.h"

#include "Scripts/Tools/Language/IsoLanguageDictionary.h"

#include <algorithm>

namespace Corvane::Scripts::Tools::Language {

namespace {

bool Matches(const ISOLanguage& language, const std::string& input)
{
    // Exact comparison, letter case and blanks included: "fr" matches, "FR" does not.
    return language.Name == input || language.Code == input || language.CodeISO == input || language.CompleteName == input;
}

const ISOLanguage* FindFeatureLanguage(const std::string& input)
{
    // The pointer returned leads into availableLanguages, so it must not be kept across a Reset or
    // a new initialisation.
    for (const ISOLanguage& language : QuilboLanguage::availableLanguages) {
        if (Matches(language, input))
            return &language;
    }
    return nullptr;
}

// A stored setting that matches no feature language still has to name a language: English, the app's fallback.
const ISOLanguage& EnglishLanguage()
{
    // The reference outlives the temporary because the row sits in the static table. It works with
    // empty lists too.
    return IsoLanguageDictionary().GetLanguage("English (GB)");
}

}

void QuilboLanguage::InitLanguagesFromStorage()
{
    languageStorage = LanguageStorage::GetDefaultLanguageStorage();

    // Pointers into languageStorage, which must not change until both lists are copied out below.
    std::vector<const LanguageStorage*> feature;
    std::vector<const LanguageStorage*> app;
    for (const LanguageStorage& row : languageStorage) {
        if (row.languageFeatureFlag.IsForFeature)
            feature.push_back(&row);
        if (row.languageFeatureFlag.IsForApp)
            app.push_back(&row);
    }
    // Stable, so rows of equal priority keep table order; here every FeaturePriority is 1.
    std::stable_sort(feature.begin(), feature.end(), [](const LanguageStorage* a, const LanguageStorage* b) {
        return a->languageFeatureFlag.FeaturePriority < b->languageFeatureFlag.FeaturePriority;
    });
    std::stable_sort(app.begin(), app.end(), [](const LanguageStorage* a, const LanguageStorage* b) {
        return a->languageFeatureFlag.AppPriority < b->languageFeatureFlag.AppPriority;
    });

    // Cleared first, so initialising again does not double the entries.
    availableLanguages.clear();
    for (const LanguageStorage* row : feature)
        availableLanguages.push_back(row->isoLanguage);
    availableAppLanguages.clear();
    for (const LanguageStorage* row : app)
        availableAppLanguages.push_back(row->isoLanguage);
}

std::string QuilboLanguage::GetLanguageName(const std::string& input)
{
    const ISOLanguage* found = FindFeatureLanguage(input);
    return found ? found->Name : EnglishLanguage().Name;
}

std::string QuilboLanguage::GetLanguageTargetName(const std::string& input)
{
    const ISOLanguage* found = FindFeatureLanguage(input);
    return found ? found->TargetName : EnglishLanguage().TargetName;
}

const LanguageStorage& QuilboLanguage::GetLanguageStorageFromIsoProperty(const std::string& IsolanguagePropertyInput)
{
    // A text styled before start-up has built the lists still gets its own language's script, never nothing.
    const std::vector<LanguageStorage>& rows = languageStorage.empty() ? LanguageStorage::GetDefaultLanguageStorage() : languageStorage;
    for (const LanguageStorage& row : rows) {
        if (Matches(row.isoLanguage, IsolanguagePropertyInput))
            return row;
    }
    // The table is never empty, so front() exists: Afrikaans. The reference may lead into
    // languageStorage, whose rows Reset destroys.
    return rows.front();
}

std::vector<ISOLanguage> QuilboLanguage::GetDefaultLanguages()
{
    std::vector<ISOLanguage> defaults;
    for (const ISOLanguage& language : availableLanguages) {
        // The "N/A" row is a default feature language too, so it is among the results.
        if (language.IsDefault)
            defaults.push_back(language);
    }
    return defaults;
}

std::string QuilboLanguage::GetIsoLanguage(const std::string& code)
{
    for (const ISOLanguage& language : availableLanguages) {
        // By Code alone: "zh" gives "cmn-CN". CodeISO is returned as stored, so "be" gives "be-BY
        // " with its trailing blank.
        if (language.IsDefault && language.Code == code)
            return language.CodeISO;
    }
    return "en-GB";
}

std::string QuilboLanguage::GetCodeAlpha3Language(const std::string& code)
{
    for (const ISOLanguage& language : availableLanguages) {
        if (language.IsDefault && language.Code == code)
            return language.CodeAlpha3;
    }
    return "eng";
}

std::string QuilboLanguage::GetCodeLanguage(const std::string& name)
{
    for (const ISOLanguage& language : availableLanguages) {
        // Compares Name, not CompleteName: "Chinese" gives "zh", the Simplified row coming first,
        // while "French (FR)" matches nothing and gives "en".
        if (language.IsDefault && language.Name == name)
            return language.Code;
    }
    return "en";
}

std::vector<Language> QuilboLanguage::GetAwsLanguage()
{
    std::vector<Language> languages;
    for (const ISOLanguage& language : GetDefaultLanguages())
        languages.push_back(IsoLanguageToAwsLanguage(language));
    return languages;
}

Language QuilboLanguage::IsoLanguageToAwsLanguage(const ISOLanguage& isoLanguage)
{
    // Filled by position, so it relies on Language declaring Code before Name.
    return Language { isoLanguage.Code, isoLanguage.Name };
}

}
