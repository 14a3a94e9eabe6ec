/*
 * Ties the contact page's one link id to its configuration field and leaves the page's behaviour
 * to LinkedTextPage.
 */
#include "Scripts/Screens/ContactUsManager.h"

namespace Corvane::Scripts::Screens {

namespace {

constexpr PageLinks::Target kLinks[] { { ContactUsManager::kMailLink, &ProjectConfigs::ProjectConfig::appMailTo } };

}

ContactUsManager::ContactUsManager()
    : LinkedTextPage("Screen_Contact_Us", kLinks)
{
}

}
