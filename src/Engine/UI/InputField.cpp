/*
 * Edits a string from keyboard input while focused and reports changes through events. Presses,
 * selection and direct calls gain focus through ActivateInputField, and every way of losing it
 * passes through EndEdit, whose m_focused check lets onEndEdit run once per edit. Update applies
 * the input of the frame at the end of m_text. After a change, ShowText runs before
 * onValueChanged, so listeners find the display up to date.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/TextGraphic.h"

namespace Engine::UI {

namespace {

// Splits UTF-8 text into code points (kept as their bytes); a broken sequence counts byte by byte.
std::vector<std::string> CodePoints(const std::string& text)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xC3 shifted right by 5 is 6, so two
        // bytes. A stray continuation byte counts as one.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is taken as a single byte, so i never passes
        // the end.
        if (i + n > text.size())
            n = 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable()
{
    // Ending the edit first means onEndEdit still gets the text of a field disabled while in use.
    if (m_focused)
        DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetText(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    ShowText();
    onValueChanged.Invoke(m_text);
}

void InputField::SetTextWithoutNotify(const std::string& text)
{
    m_text = text;
    ShowText();
}

void InputField::SetTextComponent(TextGraphic* text)
{
    m_textComponent = text;
    ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    m_placeholder = placeholder;
    ShowText();
}

void InputField::ShowText()
{
    // Both elements are weakly held and may be gone, in which case they are skipped. Equal text is
    // not set again.
    if (auto* text = m_textComponent.get(); text && text->text() != m_text)
        text->SetText(m_text);
    if (auto* placeholder = m_placeholder.get())
        placeholder->SetEnabled(m_text.empty());
}

void InputField::ActivateInputField()
{
    if (!EventSystem::TakesPointerEvents(*this) || m_focused)
        return;
    // Set before selecting the object, because selection can lead back here through OnSelect; the
    // flag then stops the second call.
    m_focused = true;
    if (auto* events = EventSystem::current(); events && events->currentSelectedGameObject() != gameObject())
        events->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField()
{
    if (!m_focused)
        return;
    // Clears m_focused before the selection is dropped, so an OnDeselect caused by that finds the
    // edit over and does not report it twice.
    EndEdit();
    // A listener of onEndEdit may have selected something else by now, and that selection is left
    // alone.
    if (auto* events = EventSystem::current(); events && events->currentSelectedGameObject() == gameObject())
        events->SetSelectedGameObject(nullptr);
}

void InputField::EndEdit()
{
    if (!m_focused)
        return;
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    ActivateInputField();
}

void InputField::OnSelect()
{
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect()
{
    EndEdit();
    Selectable::OnDeselect();
}

bool InputField::Accepts(const std::string& character) const
{
    if (m_contentType == ContentType::IntegerNumber) {
        // Typing only appends, so an empty text is the one moment when a minus sign can lead.
        if (character == "-")
            return m_text.empty();
        return character.size() == 1 && character[0] >= '0' && character[0] <= '9';
    }
    if (character == "\n" || character == "\r")
        return m_lineType == LineType::MultiLineNewline;
    return true;
}

void InputField::Update()
{
    if (!m_focused)
        return;
    // A field that stops being interactable during an edit gives up its focus before reading any
    // input.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    for (const std::string& character : CodePoints(Input::inputString())) {
        if (!Accepts(character))
            continue;
        // Counted anew for each character, since the text grows within this loop. Once full, the
        // rest of the frame's input is dropped. Zero or a negative limit disables the check.
        if (m_characterLimit > 0 && int(CodePoints(m_text).size()) >= m_characterLimit)
            break;
        m_text += character;
        ShowText();
        onValueChanged.Invoke(m_text);
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && !m_text.empty()) {
        // Removing a code point rather than a byte keeps the UTF-8 whole: "aé" is three bytes and
        // becomes "a".
        auto points = CodePoints(m_text);
        points.pop_back();
        std::string shorter;
        for (auto& p : points)
            shorter += p;
        m_text = shorter;
        ShowText();
        onValueChanged.Invoke(m_text);
    }
    // Checked after typing and Backspace, so onEndEdit receives what the same frame changed.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField(); // the text typed so far stays
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        if (m_lineType == LineType::MultiLineNewline) {
            m_text += "\n";
            ShowText();
            onValueChanged.Invoke(m_text);
        } else {
            DeactivateInputField();
        }
    }
}

}
