#pragma once
// The system clipboard for the app's pages. HasDataInClipboard is asked every frame by the capture page, so its
// answer is read from the system once per frame at most; a copy made through here is seen at once.

#include "Engine/Core/StaticStores.h"

#include <string>

namespace Corvane::Scripts::Tools::Sharing {

class ClipboardExtension {
public:
    ClipboardExtension() = delete;

    // The clipboard holds a non-empty text.
    static bool HasDataInClipboard();
    // The clipboard's text; empty when HasDataInClipboard() is false.
    static std::string GetClipboardData();
    static void CopyToClipboard(const std::string& s);

    // Forgets the per-frame answer: frame numbers start again with a new runtime.
    static void Reset()
    {
        s_cachedFrame = -1;
        s_cachedHasData = false;
    }

private:
    static inline int s_cachedFrame = -1;
    static inline bool s_cachedHasData = false;
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
