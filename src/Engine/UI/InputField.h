#pragma once
// A one-line (or multi-line) text entry. A press focuses it; while focused, typed text is added at the end,
// Backspace removes the last character, Return ends the edit of a one-line field (a multi-line one takes a line
// break), Escape and focus moving elsewhere end it too, keeping the text. onValueChanged(text) runs after every
// keystroke that changed the text; onEndEdit(text) when the edit ends. The text element shows the text (the placeholder while it is empty).
// An integer field takes only digits (and a leading minus sign).

#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

#include <string>

namespace Engine::UI {

class Graphic;
class TextGraphic;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber };
    enum class LineType { SingleLine, MultiLineNewline };

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    TextGraphic* textComponent() const { return m_textComponent.get(); }
    void SetTextComponent(TextGraphic* text);
    Graphic* placeholder() const { return m_placeholder.get(); }
    void SetPlaceholder(Graphic* placeholder);
    ContentType contentType() const { return m_contentType; }
    void SetContentType(ContentType type) { m_contentType = type; }
    LineType lineType() const { return m_lineType; }
    void SetLineType(LineType type) { m_lineType = type; }
    // 0 means no limit; counted in code points.
    int characterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit) { m_characterLimit = limit; }

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData&) override { }
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Accepts(const std::string& character) const;
    void ShowText();
    void EndEdit();

    std::string m_text;
    WeakPtr<TextGraphic> m_textComponent;
    WeakPtr<Graphic> m_placeholder;
    ContentType m_contentType = ContentType::Standard;
    LineType m_lineType = LineType::SingleLine;
    int m_characterLimit = 0;
    bool m_focused = false;
};

}
