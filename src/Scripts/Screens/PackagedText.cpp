/*
 * Chooses a text file by language, loads it whole and cuts it into parts. Read and Parts are
 * separate steps: Read returns the raw text, markers and line endings included, and the caller
 * passes it on to Parts.
 */
#include "Scripts/Screens/PackagedText.h"

#include "Engine/Core/Debug.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <fstream>
#include <sstream>

namespace Corvane::Scripts::Screens {

using Tools::Translation::LanguageManager;

std::string PackagedText::PathOf(const std::string& folder, const std::string& languageName)
{
    const std::string name = LanguageManager::IsUILanguage(languageName) ? languageName : "English";
    return folder + "/" + name + ".txt";
}

std::optional<std::string> PackagedText::Read(const std::string& folder, const std::string& languageName)
{
    const auto path = Platform::PlatformServices::Folders().ResourcesFolder() / PathOf(folder, languageName);
    // Binary mode leaves "\r\n" as it is, which is why Parts strips the '\r' itself.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    if (file)
        content << file.rdbuf();
    // An empty file opens without error, so only the collected content reveals it.
    if (!file || content.str().empty()) {
        Engine::Debug::LogWarning("PackagedText: cannot read {0}", path.string());
        return std::nullopt;
    }
    return content.str();
}

std::vector<std::string> PackagedText::Parts(const std::string& text)
{
    // Starting with one empty part keeps parts.back() valid and gives an empty text one part.
    std::vector<std::string> parts(1);
    std::istringstream lines(text);
    std::string line;
    bool firstLine = true;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "%%") {
            parts.emplace_back();
            firstLine = true;
            continue;
        }
        // The break goes before a line, not after it, so a part neither starts nor ends with an
        // added one: "a\nb\n%%\nc" gives "a\nb" and "c".
        if (!firstLine)
            parts.back() += '\n';
        parts.back() += line;
        firstLine = false;
    }
    // A part's closing blank lines would only add empty space under it.
    for (auto& part : parts) {
        while (!part.empty() && (part.back() == '\n' || part.back() == ' '))
            part.pop_back();
    }
    return parts;
}

}
