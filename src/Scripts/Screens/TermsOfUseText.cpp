/*
 * Puts the whole terms file of the current UI language into one text element when the component is
 * enabled. TermsPath turns the language into a relative path, and OnEnable reads that file or
 * shows a translated message in its place.
 */
#include "Scripts/Screens/TermsOfUseText.h"

#include "Engine/Core/Debug.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextElement.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <fstream>
#include <sstream>

namespace Corvane::Scripts::Screens {

using Tools::Translation::LanguageManager;

std::string TermsOfUseText::TermsPath(const std::string& languageName)
{
    // Only the three known names reach the path.
    const std::string name = LanguageManager::IsUILanguage(languageName) ? languageName : "English";
    // "Japanese" gives "Terms/Japanese.txt"; a name that is not a UI language, or an empty one,
    // gives "Terms/English.txt".
    return std::string(kTermsFolder) + "/" + name + ".txt";
}

void TermsOfUseText::OnEnable()
{
    auto* element = text.get();
    if (!element)
        return;
    const std::string language = LanguageManager::instance ? LanguageManager::instance->currentLanguage : std::string();
    const auto path = Platform::PlatformServices::Folders().ResourcesFolder() / TermsPath(language);
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    if (file)
        content << file.rdbuf();
    // An empty file is treated like a missing one, so the page does not stay blank without a
    // warning in the log.
    if (!file || content.str().empty()) {
        Engine::Debug::LogWarning("TermsOfUseText on {0}: cannot read {1}", gameObject()->name(), path.string());
        element->SetText(LanguageManager::GetText(kUnreadableMessage, element));
        return;
    }
    LanguageManager::GetText("", element); // the UI font
    // Escaped so that characters that look like rich-text tags are displayed, not interpreted.
    element->SetText(Engine::RichText::Escape(content.str()));
}

}
