/*
 * Ties the legal notice's mail and phone link ids to their configuration fields and hands that
 * table to LinkedTextPage.
 */
#include "Scripts/Screens/LegalNoticeManager.h"

namespace Corvane::Scripts::Screens {

using Config = ProjectConfigs::ProjectConfig;

namespace {

constexpr PageLinks::Target kLinks[] {
    { LegalNoticeManager::kMailLink, &Config::appMailTo },
    { LegalNoticeManager::kPhoneLink, &Config::appPhoneTo },
};

}

LegalNoticeManager::LegalNoticeManager()
    : LinkedTextPage("Screen_Legal_Notice", kLinks)
{
}

}
