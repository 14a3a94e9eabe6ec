/*
 * Holds the settings of one product build as plain values; fields without a default here stay
 * empty until a configuration fills them.
 */
#pragma once
// The product configuration: names, links and texts of one product build.

#include "Scripts/UI/AppColors.h"

#include <string>

namespace Corvane::Scripts::ProjectConfigs {

struct ProjectConfig {
    std::string projectName = "Quilbo";
    std::string icon;
    std::string splashLogo;
    AppColors appColors;
    std::string appNameFilePath = "quilbo";
    std::string illustrationPath;
    std::string appNameForApp = "Quilbo";
    std::string lowerAppNameForApp = "quilbo";
    std::string bundleID;
    std::string linkFrToExternPrivacyPolicy;
    std::string linkEnToExternPrivacyPolicy;
    std::string linkToEuropeanCommission;
    std::string linkFrToExternGtc;
    std::string linkEnToExternGtc;
    std::string appShareMessage;
    std::string appShareUrl;
    std::string appNameForUrl = "Quilbo";
    // The link tables of ContactUsManager and LegalNoticeManager point to this member, so it must
    // keep a type that PageLinks::Target accepts.
    std::string appMailTo;
    std::string appPhoneTo;
    std::string closeTipButtonLabel = "Close";
};

}
