#pragma once
// Which of the installed recognition language packs read a script that orientation and script detection found.

#include <set>
#include <string>
#include <string_view>

namespace QuilboServices {

class ScriptLanguageData {
public:
    explicit ScriptLanguageData(std::set<std::string> installedPacks);

    // The packs installed in a folder of language data ("fra" for fra.traineddata); the detection pack is left out.
    static std::set<std::string> InstalledPacks(const std::string& folder);

    // Packs joined by "+", as the recogniser takes them. A script with no installed pack, or none found, is read
    // with the Latin packs; empty when not even those are installed.
    std::string ForScript(std::string_view script) const;

private:
    std::string Join(std::initializer_list<std::string_view> packs) const;

    std::set<std::string> installed;
};

}
