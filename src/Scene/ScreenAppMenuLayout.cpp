/*
 * Builds the app menu from a table: one loop turns the table's entries into rows of a grid, and
 * each row's click calls the ScreenAppMenu method named in its entry. The menu component is
 * created first, because both the back button and the rows need it. The version label comes after
 * the grid in the same column and is handed to the menu, which owns its text from then on.
 */
#include "Scene/ScreenAppMenuLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/IconGlyphs.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/SidePageLayout.h"
#include "Scripts/Screens/ScreenAppMenu.h"

namespace Scene {

namespace {

using Corvane::Scripts::Screens::ScreenAppMenu;
using Engine::UI::RectTransform;

// Two entries and the gap between them fit the landscape page between its margins.
constexpr float kEntryWidth = 880;

// One line of the menu's table. The action is a pointer to a ScreenAppMenu method without
// parameters, so a new entry needs a line in the table and such a method, and no change to Row.
struct Entry {
    const char* name;
    char32_t glyph;
    const char* label;
    void (ScreenAppMenu::*action)();
};

// A row of the list: the icon in primary at its left, the label beside it, a hairline under it.
void Row(RectTransform* entries, ScreenAppMenu* menu, const Entry& entry)
{
    auto* row = RectTransform::Create(entry.name, entries);
    auto* area = row->gameObject()->AddComponent<Engine::UI::Image>();
    // The clear image draws nothing but gives the button a target graphic as large as the row, so
    // the whole row answers, not just the icon and label.
    area->SetColor(Palette::clear);
    auto* button = row->gameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(area);
    auto* icon = Icon("icon", row, { 0, 0 }, entry.glyph, 64, Palette::primary);
    auto* iconRect = RectTransform::Of(icon->gameObject());
    iconRect->SetAnchors({ 0, 0.5f }, { 0, 0.5f });
    // The icon is centred in a square at the row's left end: with a target of 132 its centre is at
    // 66, and the 64 wide glyph runs from 34 to 98.
    iconRect->SetAnchoredPosition({ kTouchTarget / 2, 0 });
    auto* label = Label("Label", row, { 0, 0 }, entry.label, kBodySize, Palette::text);
    label->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    auto* labelRect = RectTransform::Of(label->gameObject());
    labelRect->Stretch();
    // After the stretch, just the left edge moves in, to 132 + 24 = 156, clear of the icon's
    // square.
    labelRect->SetOffsetMin({ kTouchTarget + 24, 0 });
    auto* line = RectTransform::Create("Hairline", row);
    line->SetAnchors({ 0, 0 }, { 1, 0 });
    // With the pivot on its lower edge the line grows upwards from the row's bottom, so its 2
    // units stay inside the row.
    line->SetPivot({ 0.5f, 0 });
    line->SetSizeDelta({ 0, 2 });
    auto* hairline = line->gameObject()->AddComponent<Engine::UI::Image>();
    hairline->SetColor(Palette::hairline);
    // A click on the line must reach the row's button.
    hairline->SetRaycastTarget(false);
    // The method pointer is copied because the entry is a reference into a local array of
    // BuildScreenAppMenu, which is gone by the time of a click.
    auto action = entry.action;
    Bind(button, menu, [action](ScreenAppMenu& m) { (m.*action)(); });
}

}

void BuildScreenAppMenu(Engine::GameObject& page)
{
    auto* menu = page.AddComponent<ScreenAppMenu>();
    Engine::WeakPtr<ScreenAppMenu> weak(menu);
    auto side = BuildSidePage(
        page, "Menu", [weak] {
            if (weak)
                weak->LaunchCaptureScreen();
        },
        ColumnWidth::Page);
    // One column of entries in portrait, two side by side in landscape, so the whole menu shows without scrolling.
    auto* entriesRect = RectTransform::Create("Entries", side.content);
    auto* grid = entriesRect->gameObject()->AddComponent<Engine::UI::GridLayoutGroup>();
    grid->SetCellSize({ kEntryWidth, kTouchTarget });
    // No vertical gap, so rows touch and the hairlines alone part them.
    grid->SetSpacing({ kMargin, 0 });
    grid->SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
    const Entry entries[] {
        { "LanguageButton", kLanguageGlyph, "Language", &ScreenAppMenu::LaunchLanguageScreen },
        { "TutorialButton", kSchoolGlyph, "Tutorial", &ScreenAppMenu::LaunchTutorialScreen },
        { "NewFeaturesButton", kNewReleasesGlyph, "What's new", &ScreenAppMenu::LaunchNewFeatureScreen },
        { "ShareButton", kShareGlyph, "Share the app", &ScreenAppMenu::LauncAppShare },
        { "RateButton", kStarGlyph, "Rate the app", &ScreenAppMenu::OnRateButtonClick },
        { "TermsButton", kDescriptionGlyph, "Terms of use", &ScreenAppMenu::LaunchTermOfUseScreen },
        { "PrivacyButton", kLockGlyph, "Privacy policy", &ScreenAppMenu::LaunchPrivacyPolicyScreen },
        { "LegalNoticeButton", kGavelGlyph, "Legal notice", &ScreenAppMenu::LaunchLegalNoticeScreen },
        { "ContactButton", kMailGlyph, "Contact us", &ScreenAppMenu::LaunchContactUsScreen },
        { "DebugButton", kBugGlyph, "Developer page", &ScreenAppMenu::LaunchDebugScreen },
    };
    for (const auto& entry : entries)
        Row(entriesRect, menu, entry);
    auto* version = SideText("Version", side.content, "", kCaptionSize);
    version->SetColor(Palette::secondaryText);
    version->SetHorizontalAlignment(Engine::HorizontalAlignment::Center);
    menu->appVersionLabel = version;
}

}
