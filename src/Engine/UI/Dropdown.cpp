/*
 * Shows the chosen option in a caption and opens a list to pick another. Show builds the list
 * under the drop-down and a screen-wide blocker under the root canvas; a row's toggle leads to
 * OnSelectItem, which sets the value and calls Hide, and a touch on the blocker calls Hide
 * directly. The caption is refreshed whenever options, value or caption targets change. List,
 * blocker and rows exist only while open and are held weakly.
 */
#include "Engine/UI/Dropdown.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/TextGraphic.h"
#include "Engine/UI/Toggle.h"

#include <algorithm>

namespace Engine::UI {

namespace {
constexpr int kListSortingOrder = 30000;
}

void Dropdown::OnEnable()
{
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable()
{
    // The blocker sits under the root canvas, not under this object, so it would stay and catch
    // touches if it were not removed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetOptions(std::vector<OptionData> options)
{
    m_options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const auto& text : texts)
        m_options.push_back({ text, nullptr });
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options)
{
    m_options.insert(m_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    m_options.clear();
    RefreshShownValue();
}

void Dropdown::Set(int value, Notify notify)
{
    if (m_options.empty() || value == m_value)
        return;
    // With three options, a value of 9 becomes 2. The second comparison then keeps listeners quiet
    // if 2 was already chosen.
    const int clamped = std::clamp(value, 0, int(m_options.size()) - 1);
    if (clamped == m_value)
        return;
    m_value = clamped;
    RefreshShownValue();
    if (notify == Notify::Yes)
        onValueChanged.Invoke(m_value);
}

void Dropdown::SetCaptionText(TextGraphic* text)
{
    m_captionText = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image)
{
    m_captionImage = image;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    // The value can lie outside the options, for example after ClearOptions; the caption is then
    // emptied.
    const OptionData* shown = m_value >= 0 && m_value < int(m_options.size()) ? &m_options[size_t(m_value)] : nullptr;
    if (auto* caption = m_captionText.get())
        caption->SetText(shown ? shown->text : std::string());
    if (auto* image = m_captionImage.get()) {
        image->SetSprite(shown ? shown->image : nullptr);
        // An Image without a sprite serves as a plain coloured rectangle in the list below, so the
        // caption image is switched off when the option has none.
        image->SetEnabled(shown && shown->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    Show();
}

Toggle* Dropdown::CreateItem(GameObject* content, const std::string& name, const OptionData* option, float y)
{
    auto* rect = RectTransform::Create(name, content);
    // Anchored to the content's top edge with the pivot at its own top, a row is placed by a y
    // that goes negative downwards: with rows 80 high, row 2 sits at -160.
    rect->SetAnchors({ 0, 1 }, { 1, 1 });
    rect->SetPivot({ 0.5f, 1 });
    rect->SetSizeDelta({ 0, m_itemHeight });
    rect->SetAnchoredPosition({ 0, y });
    GameObject* item = rect->gameObject();

    auto* backgroundRect = RectTransform::Create("Item Background", item);
    backgroundRect->Stretch();
    auto* background = backgroundRect->gameObject()->AddComponent<Image>();
    background->SetColor(m_listColor);

    auto* checkRect = RectTransform::Create("Item Checkmark", item);
    // A strip 12 wide along the left edge; the label starts at 48, clear of it.
    checkRect->SetAnchors({ 0, 0 }, { 0, 1 });
    checkRect->SetPivot({ 0, 0.5f });
    checkRect->SetSizeDelta({ 12, 0 });
    auto* check = checkRect->gameObject()->AddComponent<Image>();
    check->SetColor(m_checkmarkColor);
    // Checkmark and label take no pointer hits, which leaves those to the row behind them.
    check->SetRaycastTarget(false);

    // The factory is optional and may return null; the row then works without a label.
    if (itemLabelFactory) {
        if (TextGraphic* label = itemLabelFactory(item)) {
            if (auto* labelRect = label->rectTransform()) {
                labelRect->Stretch();
                labelRect->SetOffsetMin({ 48, 0 });
                labelRect->SetOffsetMax({ -24, 0 });
            }
            label->SetRaycastTarget(false);
            label->SetText(option ? option->text : std::string());
        }
    }

    auto* toggle = item->AddComponent<Toggle>();
    toggle->SetTargetGraphic(background);
    toggle->SetGraphic(check);
    return toggle;
}

void Dropdown::Show()
{
    // A list that is already open is not built a second time.
    if (!EventSystem::TakesPointerEvents(*this) || m_list)
        return;
    auto* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!canvas) {
        Debug::LogWarning("Dropdown {0}: no canvas above it, the list cannot open", gameObject()->name());
        return;
    }
    const int count = int(m_options.size());
    const float contentHeight = m_itemHeight * float(count);
    // The list is as high as its rows up to the maximum: ten rows of 80 with a maximum of 500 give
    // a list of 500 over a content of 800, which scrolls.
    const float listHeight = std::min(m_listMaxHeight, contentHeight);

    auto* listRect = RectTransform::Create("Dropdown List", gameObject());
    // The anchors lie on the drop-down's bottom edge and the pivot on the list's top, so the list
    // hangs below and is as wide as the drop-down.
    listRect->SetAnchors({ 0, 0 }, { 1, 0 });
    listRect->SetPivot({ 0.5f, 1 });
    listRect->SetSizeDelta({ 0, listHeight });
    GameObject* list = listRect->gameObject();
    auto* listCanvas = list->AddComponent<Canvas>();
    listCanvas->SetOverrideSorting(true);
    listCanvas->SetSortingOrder(kListSortingOrder);
    list->AddComponent<Image>()->SetColor(m_listColor);

    // Opened near the bottom of the screen, the list goes above the drop-down instead; where it fits on neither
    // side it takes the side with more room, made as short as that room (it scrolls).
    const auto listCorners = listRect->GetWorldCorners();
    // World units are screen pixels with y 0 at the bottom, so these corners compare directly with
    // the screen height.
    const float listWorldHeight = listCorners[1].y - listCorners[0].y;
    const auto ownCorners = rectTransform()->GetWorldCorners();
    const float roomBelow = ownCorners[0].y, roomAbove = float(Screen::height()) - ownCorners[1].y;
    const bool fitsBelow = listCorners[0].y >= 0;
    // A list 400 high with 150 below and 300 above fits on neither side; it goes above, where
    // there is more room.
    const bool goesAbove = !fitsBelow && (listWorldHeight <= roomAbove || roomAbove > roomBelow);
    if (goesAbove) {
        listRect->SetAnchors({ 0, 1 }, { 1, 1 });
        listRect->SetPivot({ 0.5f, 0 });
    }
    const float room = goesAbove ? roomAbove : roomBelow;
    // Room is in pixels and the size in layout units, so the height shrinks by their ratio: 800
    // units shown as 400 pixels, with room for 300, become 600 units.
    if (!fitsBelow && listWorldHeight > room && listWorldHeight > 0 && room > 0)
        listRect->SetSizeDelta({ 0, listHeight * room / listWorldHeight });

    auto* viewport = RectTransform::Create("Viewport", list);
    viewport->Stretch();
    viewport->gameObject()->AddComponent<RectMask2D>();
    auto* content = RectTransform::Create("Content", viewport);
    content->SetAnchors({ 0, 1 }, { 1, 1 });
    content->SetPivot({ 0.5f, 1 });
    content->SetSizeDelta({ 0, contentHeight });

    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);

    // This inactive row is not added to m_items, so an index in m_items stays the index of the
    // option.
    Toggle* itemTemplate = CreateItem(content->gameObject(), "Item", nullptr, 0);
    itemTemplate->gameObject()->SetActive(false);
    m_items.clear();
    for (int i = 0; i < count; ++i) {
        Toggle* toggle = CreateItem(content->gameObject(), "Item " + std::to_string(i) + ": " + m_options[size_t(i)].text,
            &m_options[size_t(i)], -m_itemHeight * float(i));
        // Set before the listener is added and without notifying, so opening the list does not
        // count as a choice.
        toggle->SetIsOnWithoutNotify(i == m_value);
        // Weak pointers keep the listener harmless if the row or the drop-down is destroyed first.
        WeakPtr<Toggle> weakToggle(toggle);
        WeakPtr<Dropdown> self(this);
        toggle->onValueChanged.AddListener([self, weakToggle](bool) {
            if (self && weakToggle)
                self->OnSelectItem(weakToggle.get());
        });
        m_items.emplace_back(toggle);
    }
    m_list = list;

    // Behind the list, over everything else: a touch elsewhere closes it.
    auto* blockerRect = RectTransform::Create("Blocker", canvas->rootCanvas()->gameObject());
    blockerRect->Stretch();
    auto* blockerCanvas = blockerRect->gameObject()->AddComponent<Canvas>();
    blockerCanvas->SetOverrideSorting(true);
    // One below the list, at 29999, so the list's rows still get their touches.
    blockerCanvas->SetSortingOrder(kListSortingOrder - 1);
    // The clear image shows nothing but gives the button a surface that can be hit.
    blockerRect->gameObject()->AddComponent<Image>()->SetColor(Color::clear());
    auto* blockerButton = blockerRect->gameObject()->AddComponent<Button>();
    blockerButton->SetTransition(Selectable::Transition::None);
    WeakPtr<Dropdown> self(this);
    blockerButton->onClick.AddListener([self] {
        if (self)
            self->Hide();
    });
    m_blocker = blockerRect->gameObject();
}

void Dropdown::OnSelectItem(Toggle* toggle)
{
    // Touching the row that is already chosen turns its toggle off. It is turned back on silently,
    // as notifying would call this method again.
    if (!toggle->isOn())
        toggle->SetIsOnWithoutNotify(true);
    int selected = -1;
    // The row's position in m_items is the option's index; a toggle not found there leaves the
    // value alone.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == toggle)
            selected = int(i);
    }
    if (selected >= 0)
        SetValue(selected);
    Hide();
}

void Dropdown::Hide()
{
    // Either pointer may be empty, so this can be called when nothing is open.
    for (auto* weak : { &m_list, &m_blocker }) {
        if (GameObject* object = weak->get()) {
            // Deactivating first takes the object out of drawing and input at once, whenever the
            // destruction itself takes effect.
            object->SetActive(false);
            GameObject::Destroy(object);
        }
        weak->reset();
    }
    m_items.clear();
}

}
