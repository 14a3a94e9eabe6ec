#include "Scripts/Tools/Sharing/ClipboardExtension.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Platform/Clipboard/IClipboard.h"
#include "Platform/Services/PlatformServices.h"

namespace Corvane::Scripts::Tools::Sharing {

bool ClipboardExtension::HasDataInClipboard()
{
    const int frame = Engine::Time::frameCount();
    if (frame != s_cachedFrame) {
        s_cachedHasData = Platform::PlatformServices::Clipboard().HasText();
        s_cachedFrame = frame;
    }
    return s_cachedHasData;
}

std::string ClipboardExtension::GetClipboardData()
{
    // Read fresh, not through the per-frame answer: the text may have come within the frame, and the system
    // gives an empty text when it holds none.
    return Platform::PlatformServices::Clipboard().GetText();
}

void ClipboardExtension::CopyToClipboard(const std::string& s)
{
    if (!Platform::PlatformServices::Clipboard().SetText(s))
        Engine::Debug::LogWarning("The system clipboard refused the text");
    s_cachedFrame = -1;
}

}
