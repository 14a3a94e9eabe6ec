/*
 * Stores each changed text and passes it on; a repeated text stops here.
 */
#include "Scripts/UI/InputFieldText.h"

#include "Engine/Text/TextElement.h"

namespace Corvane::UI {

void InputFieldText::SetText(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (target)
        target->SetText(text);
}

}
