/*
 * Gives a result page an ApiSender, links it with the page's manager in both directions, and hands
 * it the interface it drives: an indicator line, the buttons to hold back and a message popup.
 * Buttons are looked up by path under the page, so the bars must be built before
 * BuildSimplifyControls runs; a button that is not found is skipped.
 */
#include "Scene/SimplifyLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/Palette.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/CloudService/AI/ApiSender.h"

namespace Scene {

namespace {

using Corvane::Scripts::Tools::CloudService::AI::ApiSender;
using Engine::UI::Image;
using Engine::UI::RectTransform;

// Returns null both when the path finds no object and when that object has no Button, so one test
// covers both cases.
Engine::UI::Button* ButtonAt(RectTransform& page, const char* path)
{
    auto* object = page.gameObject()->FindChild(path);
    return object ? object->GetComponent<Engine::UI::Button>() : nullptr;
}

}

void BuildSimplifyControls(RectTransform& page, Corvane::Scripts::Screens::ScreenResultatManager& manager)
{
    auto* sender = page.gameObject()->AddComponent<ApiSender>();
    sender->page = &manager;
    manager.apiSender = sender;

    if (auto* button = ButtonAt(page, "BottomMenu/SimplifyButton")) {
        // Where the translate button shows its indicator: one accent line under the icon.
        auto* line = Box("AiMiniLoader", button->rectTransform(), { 0, 4 }, { 96, 8 });
        line->SetPivot({ 0, 1 });
        auto* loader = line->gameObject()->AddComponent<Image>();
        loader->SetColor(Palette::accent);
        // Keeps the line out of hit testing, so a tap on it still reaches the button.
        loader->SetRaycastTarget(false);
        loader->SetType(Image::Type::Filled);
        loader->SetFillMethod(Image::FillMethod::Horizontal);
        loader->SetFillAmount(0);
        line->gameObject()->SetActive(false);
        sender->AiMiniLoader = loader;
    }
    for (const char* path : { "BottomMenu/TranslateButton", "BottomMenu/ExportButton", "BottomMenu/TurnButton", "TopMenu/ShareButton" }) {
        if (auto* button = ButtonAt(page, path))
            sender->buttonsToDeactivateWhenorking.push_back(button);
    }

    const PopupParts parts = Popup("PopupSimplifyMessage", &page, { kTextWidth, 640 }, "Simplify",
        "Simplification needs the AI services, and none is set up here.");
    auto* popup = parts.popup->gameObject();
    // The handler outlives this function, so it holds the popup weakly and does nothing once the
    // popup is gone.
    Engine::WeakPtr<Engine::GameObject> weak(popup);
    auto close = [weak] {
        if (weak)
            weak->SetActive(false);
    };
    // A tap beside the panel closes the message; the panel itself takes its taps.
    popup->AddComponent<Engine::UI::Button>()->onClick.AddPersistentListener(close);
    // This button has no listener: it absorbs the tap, which would otherwise pass up to the
    // popup's button and close the message.
    parts.panel->gameObject()->AddComponent<Engine::UI::Button>();
    TextButton("CloseButton", parts.panel, { 0, -160 }, "Close", ButtonKind::Quiet)->onClick.AddPersistentListener(close);
    sender->notConfiguredMessage = popup;
}

}
