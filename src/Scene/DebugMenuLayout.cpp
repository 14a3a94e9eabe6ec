#include "Scene/DebugMenuLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/SidePageLayout.h"
#include "Scripts/Screens/DebugMenuScreen.h"

namespace Scene {

namespace {

using Corvane::Scripts::Screens::DebugMenuScreen;
using Engine::UI::RectTransform;

// A row of the column holding one primary button at its centre.
Engine::UI::Button* ButtonRow(const char* name, RectTransform* content, const char* label)
{
    auto* row = RectTransform::Create(name, content);
    auto* layout = row->gameObject()->AddComponent<Engine::UI::LayoutElement>();
    layout->SetMinHeight(kTouchTarget);
    layout->SetPreferredHeight(kTouchTarget);
    return TextButton("Button", row, { 0, 0 }, label, ButtonKind::Primary);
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
}

}
