#pragma once
// A list of options of which one (value) is chosen and shown in the caption. A click opens the list: an object
// named "Dropdown List" below the drop-down (a canvas drawn above the page) holding a scroll view whose content
// holds first an inactive item template and then one toggle per option, on for the chosen one; a full-screen
// "Blocker" behind it closes the list when touched elsewhere. Choosing an item sets the value and closes the list.
//
// Option texts may hold rich-text tags; they reach the caption and the item labels as they stand. Items are built
// by the drop-down: a background image, a check mark image and, when itemLabelFactory is set, a label it creates
// (the page layout gives the text element type). onValueChanged(value) runs only on a real change;
// SetValueWithoutNotify and ClearOptions (which keeps the value) notify nothing.

#include "Engine/Render/Color.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/IEventSystemHandlers.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {

class TextGraphic;
class Image;
class Toggle;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    UIEvent<int> onValueChanged;

    const std::vector<OptionData>& options() const { return m_options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    // Removes every option; the value stays and nothing is notified.
    void ClearOptions();

    int value() const { return m_value; }
    // Clamped to the options; ignored while there are none.
    void SetValue(int value) { Set(value, Notify::Yes); }
    void SetValueWithoutNotify(int value) { Set(value, Notify::No); }
    void RefreshShownValue();

    TextGraphic* captionText() const { return m_captionText.get(); }
    void SetCaptionText(TextGraphic* text);
    Image* captionImage() const { return m_captionImage.get(); }
    void SetCaptionImage(Image* image);

    // Look of the open list.
    float itemHeight() const { return m_itemHeight; }
    void SetItemHeight(float height) { m_itemHeight = height; }
    float listMaxHeight() const { return m_listMaxHeight; }
    void SetListMaxHeight(float height) { m_listMaxHeight = height; }
    Color listColor() const { return m_listColor; }
    void SetListColor(Color color) { m_listColor = color; }
    Color checkmarkColor() const { return m_checkmarkColor; }
    void SetCheckmarkColor(Color color) { m_checkmarkColor = color; }
    // Creates the label of one item under `item` (stretched over it by the drop-down).
    std::function<TextGraphic*(GameObject* item)> itemLabelFactory;

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_list); }
    GameObject* list() const { return m_list.get(); }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Notify { No, Yes };
    void Set(int value, Notify notify);
    Toggle* CreateItem(GameObject* content, const std::string& name, const OptionData* option, float y);
    void OnSelectItem(Toggle* toggle);

    std::vector<OptionData> m_options;
    int m_value = 0;
    WeakPtr<TextGraphic> m_captionText;
    WeakPtr<Image> m_captionImage;
    float m_itemHeight = 120;
    float m_listMaxHeight = 720;
    Color m_listColor = Color::white();
    Color m_checkmarkColor = Color::FromBytes(15, 41, 124);
    WeakPtr<GameObject> m_list;
    WeakPtr<GameObject> m_blocker;
    std::vector<WeakPtr<Toggle>> m_items;
};

}
