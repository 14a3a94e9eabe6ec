#pragma once
// Every language lookup of the app; a component whose members are all static. InitLanguagesFromStorage builds the
// lists once at start-up; afterwards they are read-only and read on the main thread.
//
//   QuilboLanguage::InitLanguagesFromStorage();
//   const LanguageStorage& hebrew = QuilboLanguage::GetLanguageStorageFromIsoProperty("iw");

#include "Engine/Core/Component.h"
#include "Engine/Core/StaticStores.h"
#include "Scripts/Tools/Language/ISOLanguage.h"
#include "Scripts/Tools/Language/Language.h"
#include "Scripts/Tools/Language/LanguageStorage.h"

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Language {

class QuilboLanguage : public Engine::Component {
public:
    // The UI languages, by AppPriority.
    static inline std::vector<ISOLanguage> availableAppLanguages;
    // The languages offered in the app's language lists, by FeaturePriority.
    static inline std::vector<ISOLanguage> availableLanguages;
    // All supported languages, in table order; empty until initialised.
    static inline std::vector<LanguageStorage> languageStorage;

    static void InitLanguagesFromStorage();
    // Empties the lists until the next InitLanguagesFromStorage (scene reload, teardown, between tests).
    static void Reset()
    {
        availableAppLanguages.clear();
        availableLanguages.clear();
        languageStorage.clear();
    }

    // Name of the first feature language whose Name, Code, CodeISO or CompleteName is input; "English" when none is.
    static std::string GetLanguageName(const std::string& input);
    // TargetName of the language found the same way; English's when none is.
    static std::string GetLanguageTargetName(const std::string& input);
    // The first supported language whose Name, Code, CodeISO or CompleteName is the input; the first row when none.
    // Before the lists are built it answers from the table itself.
    static const LanguageStorage& GetLanguageStorageFromIsoProperty(const std::string& IsolanguagePropertyInput);
    static std::vector<ISOLanguage> GetDefaultLanguages();
    // CodeISO of the first default language with this Code; "en-GB" when none.
    static std::string GetIsoLanguage(const std::string& code);
    // CodeAlpha3 of the first default language with this Code; "eng" when none.
    static std::string GetCodeAlpha3Language(const std::string& code);
    // Code of the first default language with this Name; "en" when none.
    static std::string GetCodeLanguage(const std::string& name);
    static std::vector<Language> GetAwsLanguage();
    static Language IsoLanguageToAwsLanguage(const ISOLanguage& isoLanguage);

private:
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
