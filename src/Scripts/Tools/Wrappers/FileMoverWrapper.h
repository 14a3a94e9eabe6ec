#pragma once
// Hands an exported file to the user's Downloads folder (the platform's Downloads service) and shows that folder.
// A move never writes over a file there (" (1)", " (2)" are added); `exportUri` is the path the file got, or empty
// when the last move failed, in which case the file stays in the app's data folder.
//
//     FileMoverWrapper::MoveToAppFolder(path, FileMoverWrapper::PdfKind::Export);
//     bool moved = !FileMoverWrapper::exportUri.empty();
//
// Main thread only.

#include "Engine/Core/StaticStores.h"

#include <string>

namespace Corvane::Scripts::Tools::Wrappers {

class FileMoverWrapper {
public:
    FileMoverWrapper() = delete;

    // Both kinds are moved the same way.
    enum class PdfKind { Export, Temporary };

    // Always returns the empty text; the outcome is `exportUri`.
    static std::string MoveToAppFolder(const std::string& filePath, PdfKind kind);
    // Shows the Downloads folder; nothing before a first move.
    static void OpenDownloads();

    static inline std::string exportUri;
    // The product's file-name label, read at the first move.
    static inline std::string appName;

    static void Reset()
    {
        exportUri.clear();
        appName.clear();
        s_moverReady = false;
    }

private:
    static inline bool s_moverReady = false;
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
