#pragma once
// One writing system the app can display: its reading fonts, where the reader's choice among them is stored, and
// whether those fonts come as a downloaded bundle.

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Language {

class AlphabetLanguage {
public:
    bool IsLatin = false;
    // Settings key of the reader's font index for this script (an integer setting, 0 by default).
    std::string StorageName;
    // The font the UI texts use for this script.
    std::string DefaultFont;
    // Reading fonts, "Folder\Asset"; a font index is a position in this list.
    std::vector<std::string> FontAvailable;
    // The bundle's file names on the content host and on the device; empty for built-in scripts.
    std::vector<std::string> FontPathToDownload;
    bool IsFontDownloadable = false;
    // Display text of the bundle's total size; empty for built-in scripts.
    std::string FilesSize;
};

}
