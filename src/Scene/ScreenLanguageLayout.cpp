/*
 * Builds the language page and supplies the factory for its rows. BuildScreenLanguage lays out an
 * empty list with a layout group and a toggle group, then hands the list, the toggle group and
 * MakeCell to the page's manager. MakeCell turns an index into one row, whose own
 * LanguageCellManager receives the label and the toggle and is told when the toggle changes.
 */
#include "Scene/ScreenLanguageLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/SidePageLayout.h"
#include "Scripts/Screens/ScreenSettingsLanguageManager.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/UI/LanguageCellManager.h"

namespace Scene {

namespace {

using Engine::UI::RectTransform;

constexpr float kMarkSize = 48;

Engine::GameObject* MakeCell(RectTransform* root, int index)
{
    const auto& languages = Corvane::Scripts::Tools::Language::QuilboLanguage::availableAppLanguages;
    // The name goes into the object's name alone; the label gets no text here. An index outside
    // the list falls back to the number: -1 becomes a huge size_t, fails the test and gives "Cell
    // -1".
    const std::string name = size_t(index) < languages.size() ? languages[size_t(index)].Name : std::to_string(index);
    auto* cell = RectTransform::Create(("Cell " + name).c_str(), root);
    auto* layout = cell->gameObject()->AddComponent<Engine::UI::LayoutElement>();
    layout->SetMinHeight(kTouchTarget);
    layout->SetPreferredHeight(kTouchTarget);
    // The touch area; the frame below carries the colours.
    auto* area = cell->gameObject()->AddComponent<Engine::UI::Image>();
    area->SetColor(Palette::clear);

    auto* frameRect = FullPageBox("Frame", cell);
    auto* frame = frameRect->gameObject()->AddComponent<Engine::UI::Image>();
    frame->SetCornerRadius(kCornerRadius);
    frame->SetColor(Palette::dark);
    frame->SetRaycastTarget(false);
    auto* markRect = Box("Mark", frameRect, { 0, 0 }, { kMarkSize, kMarkSize });
    markRect->SetAnchors({ 0, 0.5f }, { 0, 0.5f });
    // The mark is centred in a square as wide as the cell is high: with 132 its middle is at 66,
    // so it covers 42 to 90, and the label starts at 156.
    markRect->SetAnchoredPosition({ kTouchTarget / 2, 0 });
    auto* mark = markRect->gameObject()->AddComponent<Engine::UI::Image>();
    mark->SetCornerRadius(kMarkSize / 2);
    mark->SetColor(Palette::white);
    mark->SetRaycastTarget(false);

    auto* labelRect = FullPageBox("Label", cell);
    labelRect->SetOffsetMin({ kTouchTarget + 24, 0 });
    auto* label = labelRect->gameObject()->AddComponent<Engine::TextElement>();
    label->SetFontSize(kBodySize);
    label->SetColor(Palette::white);
    label->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    label->SetRaycastTarget(false);

    auto* toggle = cell->gameObject()->AddComponent<Engine::UI::Toggle>();
    toggle->SetTargetGraphic(area);
    auto* manager = cell->gameObject()->AddComponent<Corvane::Scripts::UI::LanguageCellManager>();
    manager->label = label;
    manager->toggle = toggle;
    Engine::WeakPtr<Corvane::Scripts::UI::LanguageCellManager> weak(manager);
    // Both directions of a change are passed on, so OnClick has to tell switching off from
    // switching on. The weak pointer makes a call do nothing once the manager is gone.
    toggle->onValueChanged.AddPersistentListener([weak](bool isOn) {
        if (weak)
            weak->OnClick(isOn);
    });
    return cell->gameObject();
}

}

void BuildScreenLanguage(Engine::GameObject& page)
{
    auto side = BuildSidePage(page, "Language", BackToAppMenu);
    // The cells' colours are white and dark: they are drawn on the page's primary.
    if (auto* background = page.GetComponent<Engine::UI::Image>())
        background->SetColor(Palette::primary);
    auto* caption = SideText("Caption", side.content, "Choose the language of the app", kBodySize);
    caption->SetColor(Palette::white);

    auto* list = RectTransform::Create("Languages", side.content);
    auto* group = list->gameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    // Cells take the list's full width but keep the height they ask for, as spare height is not
    // shared out. Three cells of 132 with gaps of 24 take 3 * 132 + 2 * 24 = 444.
    group->SetSpacing(24);
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandWidth(true);
    group->SetChildForceExpandHeight(false);
    auto* manager = page.AddComponent<Corvane::Scripts::Screens::ScreenSettingsLanguageManager>();
    manager->languageListRoot = list;
    manager->languageToggleGroup = list->gameObject()->AddComponent<Engine::UI::ToggleGroup>();
    manager->cellTemplate = MakeCell;
}

}
