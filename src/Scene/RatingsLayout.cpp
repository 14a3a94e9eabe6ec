/*
 * Adds the store-unavailable message to the canvas, then a RatingsManager that holds it, so the
 * popup exists before the manager is given it.
 */
#include "Scene/RatingsLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/LayoutHelpers.h"
#include "Scripts/Tools/Ratings/RatingsManager.h"

namespace Scene {

void BuildRatings(Engine::GameObject& canvas)
{
    // Square enough for a landscape page too.
    const Engine::Vector2 panel { kTextWidth, 760 };
    auto message = Popup("StoreUnavailable", OwnRect(canvas), panel, "Rate Quilbo", "The store page cannot be opened on this computer");
    auto* ok = TextButton("OK", message.panel, { 0, -panel.y / 2 + kMargin + kTouchTarget / 2 }, "OK", ButtonKind::Primary);
    Engine::WeakPtr<Engine::GameObject> weakMessage(message.popup->gameObject());
    // The listener holds the popup weakly: a click after the popup is gone does nothing, and the
    // button does not keep it alive.
    ok->onClick.AddPersistentListener([weakMessage] {
        if (weakMessage)
            weakMessage->SetActive(false);
    });
    canvas.AddComponent<Corvane::Scripts::Tools::Ratings::RatingsManager>()->storeUnavailableMessage = message.popup->gameObject();
}

}
