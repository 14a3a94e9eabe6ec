/*
 * Reads the store page's address from the configuration on each call and hands it to the link
 * opener. Open logs both kinds of failure itself; its result lets the caller add a message for the
 * reader.
 */
#include "Scripts/Tools/Ratings/StorePage.h"

#include "Engine/Core/Debug.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Links/ILinkOpener.h"
#include "Platform/Services/PlatformServices.h"

namespace Corvane::Scripts::Tools::Ratings {

std::string StorePage::Url() { return Platform::PlatformServices::Config().GetString("storePageUrl"); }

bool StorePage::Open()
{
    const std::string url = Url();
    if (url.empty()) {
        Engine::Debug::LogWarning("Store page: none is configured (storePageUrl), so it cannot be opened");
        return false;
    }
    if (!Platform::PlatformServices::LinkOpener().Open(url)) {
        Engine::Debug::LogWarning("Store page: {0} could not be opened", url);
        return false;
    }
    return true;
}

}
