#pragma once
// Files shared into the app. On a desktop a shared file is a path given on the command line, or handed over by a
// second start of the app while this one runs (src/App); each is one share, handled once. Its type is told from
// its content: a PDF opens the capture page's page picker, anything else is decoded as a picture and goes straight
// to recognition (shared pictures skip the edit page).
//
// Each check takes the oldest share waiting: start-up's Init, the app regaining focus and every new hand-over
// check. The file is first copied into the cache as "tempFile" (at most 100 MB, to the end of the file); a file
// that cannot be read, or a copy cut short, imports nothing and leaves no "tempFile". A picture that cannot be
// decoded clears the input, so no earlier photo is recognised in its place.

#include "Engine/Core/Component.h"
#include "Engine/Core/StaticStores.h"

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Media {

class MediaReceiver : public Engine::Component {
public:
    static inline Engine::StaticInstance<MediaReceiver> instance;
    // Shares not handled yet, oldest first.
    static inline std::vector<std::string> pendingFiles;

    // A new share; checked at once once the receiver runs.
    static void Share(const std::string& path);

    // Called once by start-up when the recognition, the router and the capture page exist.
    void Init();
    void CheckForUploadedFile();
    // Deletes "tempFile" when there is one.
    void ClearCache();
    // Closes the page picker and its PDF, and opens the capture page.
    void ResetScreen();

    std::string temporaryFilePath;
    bool launchedInitiation = false;

    // Drops the shares not taken yet (scene reload, teardown, between tests).
    static void Reset() { pendingFiles.clear(); }

protected:
    void OnApplicationFocus(bool focus) override;

private:
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
