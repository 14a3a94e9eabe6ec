#include "Scene/ScreenCaptureProcessingLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/LayoutHelpers.h"
#include "Scripts/Screens/ScreenCaptureProcessingManager.h"
#include "Scripts/Tools/Translation/UILocalizeText.h"

#include <string>

namespace Scene {

namespace {

using Corvane::Scripts::Screens::ScreenCaptureProcessingManager;
using Engine::Color;
using Engine::UI::Image;
using Engine::UI::RectTransform;

constexpr float kCircleSize = 320;
constexpr float kRingWidth = 28;
constexpr float kTextWidth = 1080 - 2 * 48;
const Color kPrimary = Color::FromBytes(0x0F, 0x29, 0x7C);
const Color kAccent = Color::FromBytes(0x7E, 0xF4, 0xB5);
const Color kText = Color::FromBytes(0x02, 0x11, 0x40);
const Color kHairline = Color::FromBytes(0xE2, 0xE2, 0xE2);

RectTransform* Box(const char* name, RectTransform* parent, Engine::Vector2 center, Engine::Vector2 size)
{
    auto* rect = RectTransform::Create(name, parent);
    rect->SetAnchoredPosition(center);
    rect->SetSizeDelta(size);
    return rect;
}

// One localised line of UI text; its key is the English text.
Engine::TextElement* Label(const char* name, RectTransform* parent, Engine::Vector2 center, const std::string& key, float size, Color color)
{
    auto* rect = Box(name, parent, center, { kTextWidth, size * 3 });
    auto* text = rect->gameObject()->AddComponent<Engine::TextElement>();
    text->SetText(key);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Center);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    auto* label = rect->gameObject()->AddComponent<Corvane::Scripts::Tools::Translation::UILocalizeText>();
    label->TranslationKey = key;
    label->UpdateTextMesh();
    return text;
}

enum class ButtonKind { Primary, Quiet };

Engine::UI::Button* TextButton(const char* name, RectTransform* parent, Engine::Vector2 center, const std::string& key, ButtonKind kind)
{
    auto* rect = Box(name, parent, center, { 560, 132 });
    auto* background = rect->gameObject()->AddComponent<Image>();
    background->SetCornerRadius(24);
    background->SetColor(kind == ButtonKind::Primary ? kPrimary : kHairline);
    auto* button = rect->gameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(background);
    auto* label = Label("Text", rect, { 0, 0 }, key, 40, kind == ButtonKind::Primary ? Color::white() : kText);
    OwnRect(*label->gameObject())->SetSizeDelta({ 560, 132 });
    return button;
}

// The two ways out of a failed visit.
void AddRetryAndBack(RectTransform* state, ScreenCaptureProcessingManager* processing)
{
    Engine::WeakPtr<ScreenCaptureProcessingManager> manager(processing);
    TextButton("Retry", state, { 0, -120 }, "Try again", ButtonKind::Primary)->onClick.AddPersistentListener([manager] {
        if (manager)
            manager->Retry();
    });
    TextButton("Back", state, { 0, -300 }, "Back", ButtonKind::Quiet)->onClick.AddPersistentListener([manager] {
        if (manager)
            manager->GoBack();
    });
}

// A state: a full-page object holding its own drawing and text.
RectTransform* State(const char* name, RectTransform* page)
{
    auto* rect = RectTransform::Create(name, page);
    rect->Stretch();
    return rect;
}

}

void BuildScreenCaptureProcessing(Engine::GameObject& page)
{
    auto* pageRect = OwnRect(page);
    pageRect->Stretch();
    if (!page.GetComponent<Image>())
        page.AddComponent<Image>()->SetColor(Color::white());

    // Processing: a primary fill sweeping round a light track.
    auto* loading = State("Loading", pageRect);
    auto* circle = Box("ProgressCircle", loading, { 0, 120 }, { kCircleSize, kCircleSize });
    auto* fill = BuildProgressCircle(circle, { kCircleSize, kRingWidth, kHairline, kPrimary, Color::white() });
    Label("Text", loading, { 0, -160 }, "Reading your text...", 40, kText);

    // Recognised: a full accent disc with a primary centre.
    auto* success = State("Success", pageRect);
    auto* done = Box("DoneCircle", success, { 0, 120 }, { kCircleSize, kCircleSize });
    Disc("Ring", done, kCircleSize, kAccent);
    Disc("Inner", done, kCircleSize - 2 * kRingWidth, kPrimary);
    Label("Text", success, { 0, -160 }, "Text recognised", 40, kText);

    auto* processing = page.AddComponent<ScreenCaptureProcessingManager>();

    auto* fail = State("Fail", pageRect);
    Label("Title", fail, { 0, 200 }, "The text could not be recognised", 56, kPrimary);
    Label("Text", fail, { 0, 80 }, "Check that the text is sharp and well lit, then try again", 40, kText);
    AddRetryAndBack(fail, processing);

    auto* connection = State("NoConnection", pageRect);
    Label("Title", connection, { 0, 200 }, "No internet connection", 56, kPrimary);
    Label("Text", connection, { 0, 80 }, "Check your connection, then try again", 40, kText);
    AddRetryAndBack(connection, processing);

    // Over everything, for the first moments of a visit.
    auto* waiting = State("WaitingForGallery", pageRect);
    waiting->gameObject()->AddComponent<Image>()->SetColor(Color::white());

    for (auto* state : { success, fail, connection, waiting })
        state->gameObject()->SetActive(false);
    processing->loadingVisual = loading->gameObject();
    processing->successVisual = success->gameObject();
    processing->failVisual = fail->gameObject();
    processing->errorConnectionVisual = connection->gameObject();
    processing->WaitingForGallery = waiting->gameObject();
    processing->percentImage = fill;
    processing->delayBeforeShowingResult = 1;
    processing->percentProgressSpeed = 0.25f;
}

}
