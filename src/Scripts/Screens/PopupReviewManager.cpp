/*
 * Each button handler does its own work first and then calls Hide, which deactivates the popup's
 * object; the refusal stores askForRating as false, while rating is handed to RatingsManager.
 */
#include "Scripts/Screens/PopupReviewManager.h"

#include "Engine/Core/GameObject.h"
#include "Scripts/Tools/Ratings/RatingsManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

namespace Corvane::Scripts::Screens {

void PopupReviewManager::OnRateButtonClick()
{
    Tools::Ratings::RatingsManager::instance()->OnRateClick();
    Hide();
}

void PopupReviewManager::OnNotNowClick() { Hide(); }

void PopupReviewManager::OnDontAskClick()
{
    Tools::Storage::SettingsAccess::TrySave("askForRating", false);
    Hide();
}

void PopupReviewManager::Hide() { gameObject()->SetActive(false); }

}
