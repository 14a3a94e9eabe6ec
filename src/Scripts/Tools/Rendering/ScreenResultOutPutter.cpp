/*
 * Hands one page's state and text element to the highlighter and its state to the confusion
 * setter, and keeps both pointers itself, so the builders work on the same page.
 */
#include "Scripts/Tools/Rendering/ScreenResultOutPutter.h"

#include "Engine/Text/TextElement.h"
#include "Scripts/Tools/Rendering/WordConfusionSetter.h"
#include "Scripts/Tools/Rendering/WordHighlighter.h"

namespace Corvane::Scripts::Tools::StringTools::ScreenResultOutputter {

void ScreenResultOutPutter::SetOutputterForProcessing(Stores::ScreenVars* vars, Engine::TextElement* detectedText)
{
    screenVars = vars;
    detectedTextUI = detectedText;
    WordHighLighting::WordHighlighter::SetHighLightForProcessing(vars, detectedText);
    WordConfusions::WordConfusionSetter::Setup(vars);
}

}
