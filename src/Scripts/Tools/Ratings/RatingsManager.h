#pragma once
// The rating prompt. ShouldShowPopup() is the cadence: with the default count the first call asks, then one call
// in four, until the reader has rated or asked never to be asked again ("askForRating" false). OnRateClick()
// opens the app's store page (StorePage) and never asks again, also when the page cannot be opened: the reader
// then sees the message `storeUnavailableMessage` (layout), which its own button closes.
//
//     RatingsManager::instance()->OnRateClick();   // the menu's rate button
//
// Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {
class GameObject;
}

namespace Corvane::Scripts::Tools::Ratings {

class RatingsManager : public Engine::Component {
public:
    // The manager that woke; when none did, one made on an object of its own (it has no message to show).
    static RatingsManager* instance();

    bool ShouldShowPopup();
    void OnRateClick();

    Engine::WeakPtr<Engine::GameObject> storeUnavailableMessage;

protected:
    void Awake() override;

private:
    static inline Engine::StaticInstance<RatingsManager> _instance;
};

}
