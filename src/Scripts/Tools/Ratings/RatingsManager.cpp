/*
 * Decides when to offer the rating prompt and handles the reader's choice to rate. Both methods
 * keep their state in the settings, so the cadence does not depend on this object's lifetime.
 */
#include "Scripts/Tools/Ratings/RatingsManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Scripts/Tools/Ratings/StorePage.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

namespace Corvane::Scripts::Tools::Ratings {

using Storage::SettingsAccess;

RatingsManager* RatingsManager::instance()
{
    // Awake fills _instance, so this relies on it having run by the time AddComponent returns.
    if (!_instance)
        Engine::GameObject::Create("RatingsManager")->AddComponent<RatingsManager>();
    return _instance.get();
}

void RatingsManager::Awake() { _instance.Set(this); }

bool RatingsManager::ShouldShowPopup()
{
    if (!SettingsAccess::TryGetBool("askForRating", true))
        return false;
    const int32_t count = SettingsAccess::TryGetInt("askForRatingCount", 0);
    // From 0 the call asks and saves 1; the next three calls see 1, 2 and 3, stay silent and save
    // 2, 3 and 0, so the fifth asks again.
    if (count <= 0) {
        SettingsAccess::TrySave("askForRatingCount", count + 1);
        return true;
    }
    SettingsAccess::TrySave("askForRatingCount", count >= 3 ? 0 : count + 1);
    return false;
}

void RatingsManager::OnRateClick()
{
    if (!StorePage::Open()) {
        if (auto* message = storeUnavailableMessage.get())
            message->SetActive(true);
        else
            Engine::Debug::LogWarning("Rating on {0} (RatingsManager): the store page cannot be opened and no message is laid out",
                gameObject()->GetPath());
    }
    // The reader chose to rate: the prompt is not offered again, whether or not the page opened.
    SettingsAccess::TrySave("askForRating", false);
}

}
