/*
 * Fills the developer page's column from top to bottom and wires it to a DebugMenuScreen on the
 * same page object. The screen component is added before the rows, because the button handlers and
 * the field assignments need it. Taps travel through Bind to the screen's methods; in the other
 * direction the screen is handed the confidence text, the overlay switch and the debuggers found
 * on the result pages.
 */
#include "Scene/DebugMenuLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/SidePageLayout.h"
#include "Scripts/Screens/DebugMenuScreen.h"
#include "Scripts/Tools/Confidence/ConfidenceDebugger.h"
#include "Scripts/UI/CorvaneSwitch.h"

namespace Scene {

namespace {

using Corvane::Scripts::Screens::DebugMenuScreen;
using Engine::UI::RectTransform;

// A row of the column holding one primary button at its centre.
Engine::UI::Button* ButtonRow(const char* name, RectTransform* content, const char* label)
{
    auto* row = RectTransform::Create(name, content);
    auto* layout = row->gameObject()->AddComponent<Engine::UI::LayoutElement>();
    // Minimum and preferred height are both 132, so the column gives the row a full touch target
    // without having to measure the button inside it.
    layout->SetMinHeight(kTouchTarget);
    layout->SetPreferredHeight(kTouchTarget);
    return TextButton("Button", row, { 0, 0 }, label, ButtonKind::Primary);
}

// A row of the column with its text at left and the on/off switch at right, whose area takes the taps.
Corvane::UI::CorvaneSwitch* SwitchRow(const char* name, RectTransform* content, const char* key)
{
    constexpr float kSwitchWidth = 176;
    auto* row = RectTransform::Create(name, content);
    auto* layout = row->gameObject()->AddComponent<Engine::UI::LayoutElement>();
    layout->SetMinHeight(kTouchTarget);
    layout->SetPreferredHeight(kTouchTarget);
    // With kTextWidth at 984 the text gets 984 - 176 - 24 = 784 units. Centred at -100 it runs
    // from -492 to 292, and the switch takes 316 to 492, which leaves a gap of 24. The sums assume
    // a row 984 wide.
    const float textWidth = kTextWidth - kSwitchWidth - kMargin / 2;
    auto* text = Label("Text", row, { -(kTextWidth - textWidth) / 2, 0 }, key, kBodySize, Palette::text, textWidth);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    // Label makes its box three lines high (120 at body size); this raises it to the row's 132 and
    // keeps the width.
    OwnRect(*text->gameObject())->SetSizeDelta({ textWidth, kTouchTarget });
    auto* area = RectTransform::Create("Switch", row);
    // Anchor and pivot both sit at the middle of the right edge, so the area stays flush with that
    // edge whatever its width.
    area->SetAnchors({ 1, 0.5f }, { 1, 0.5f });
    area->SetPivot({ 1, 0.5f });
    area->SetSizeDelta({ kSwitchWidth, kTouchTarget });
    // The track and knob are not raycast targets, so this image is what gives the area a surface
    // to tap.
    area->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Palette::clear);
    return OnOffSwitch(area, { 0, 0 });
}

}

void BuildDebugMenuScreen(Engine::GameObject& page)
{
    auto side = BuildSidePage(page, "Developer page", BackToAppMenu);
    auto* screen = page.AddComponent<DebugMenuScreen>();
    SideText("ConfidenceCaption", side.content, "Confidence of the last recognition", kBodySize)->SetColor(Palette::secondaryText);
    auto* confidence = SideText("Confidence", side.content, "", kTitleSize);
    confidence->SetColor(Palette::primary);
    screen->confidenceText = confidence;
    SideText("ProviderCaption", side.content, "Direct recognition provider", kBodySize)->SetColor(Palette::secondaryText);
    Bind(ButtonRow("GoogleButton", side.content, "Use Google Cloud Vision"), screen, [](DebugMenuScreen& s) { s.SwitchToGoogle(); });
    Bind(ButtonRow("AwsButton", side.content, "Use Amazon Textract"), screen, [](DebugMenuScreen& s) { s.SwitchToAWS(); });

    SideText("OverlayCaption", side.content, "On the result page", kBodySize)->SetColor(Palette::secondaryText);
    auto* overlaySwitch = SwitchRow("ConfidenceDebugSwitch", side.content, "Overlapping paragraphs per block");
    // OnOffSwitch puts the button and the switch on the same object, so the button is reached
    // through the switch.
    Bind(overlaySwitch->gameObject()->GetComponent<Engine::UI::Button>(), screen, [](DebugMenuScreen& s) { s.OnConfidenceDebugToggle(); });
    screen->confidenceDebugSwitch = overlaySwitch;
    // The result pages are laid out before this one.
    if (auto* canvas = page.parent()) {
        for (const char* result : { "Screen_Resultat", "Screen_Resultat_Landscape" }) {
            // A page or child that is not found is skipped, so the screen ends up with between
            // zero and two debuggers.
            auto* found = canvas->FindChild(std::string(result) + "/ConfidenceDebugger");
            if (auto* debugger = found ? found->GetComponent<Corvane::Scripts::Tools::Confidence::ConfidenceDebugger>() : nullptr)
                screen->confidenceDebuggers.push_back(debugger);
        }
    }
}

}
