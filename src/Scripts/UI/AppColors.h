#pragma once
// The product's seven colours, as six hex digits.

#include <string>

struct AppColors {
    std::string mainColor = "0F297C";
    std::string darkColor = "021140";
    std::string settingsButtonColor = "0F297C";
    std::string lowAlphaBackGroundColor = "0F297C";
    std::string toggleBackGroundColorEnabled = "7EF4B5";
    std::string toggleBackGroundColorDisabled = "E2E2E2";
    std::string boldtextColor = "021140";
};
