#include "Scripts/Tools/Router/PageRouter.h"

namespace Corvane::Scripts::Tools::Router {

void PageRouter::LaunchScreen(const std::string& page, const std::string& fromPage)
{
    activePageName = page;
    fromPageName = fromPage;
}

}
