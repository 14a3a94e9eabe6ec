/*
 * Shows the last recognition confidence and lets a developer change the OCR provider key and the
 * confidence overlays. The page keeps no state of its own: it reads the confidence from the
 * content store, writes the key straight into OCRManager, and asks the overlays themselves whether
 * they are on.
 */
#include "Scripts/Screens/DebugMenuScreen.h"

#include "Engine/Core/Debug.h"
#include "Engine/Text/TextElement.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/CloudService/CloudServiceFactory.h"
#include "Scripts/Tools/Confidence/ConfidenceDebugger.h"
#include "Scripts/UI/CorvaneSwitch.h"

#include <charconv>

namespace Corvane::Scripts::Screens {

using Tools::CloudService::CloudServiceFactory;

std::string DebugMenuScreen::ConfidenceText(float confidence)
{
    // to_chars ignores the locale, so the decimal mark stays a dot.
    char digits[64];
    // For example 0.5 gives "50.00%". Even the largest float times 100 has 41 digits before the
    // point, so 64 characters hold any result and the error code needs no check.
    const auto written = std::to_chars(digits, digits + sizeof digits, double(confidence) * 100, std::chars_format::fixed, 2);
    return std::string(digits, written.ptr) + "%";
}

void DebugMenuScreen::OnEnable()
{
    UpdateDebugMenu();
    // Set again at each showing, so the switch agrees with the overlays even if they changed while
    // the page was hidden.
    if (auto* shown = confidenceDebugSwitch.get())
        shown->SetToggle(IsConfidenceDebugShown());
}

void DebugMenuScreen::UpdateDebugMenu()
{
    if (!Managers::AppManager::instance)
        return;
    if (auto* shown = confidenceText.get())
        shown->SetText(ConfidenceText(Tools::CloudService::CloudServiceContentStore::globalConfidence));
}

void DebugMenuScreen::SwitchToGoogle()
{
    if (auto* ocr = Managers::OCRManager::instance.get())
        ocr->ocrKey = CloudServiceFactory::GOOGLE_VISION_ID;
    else
        Engine::Debug::LogWarning("DebugMenuScreen: no OCR manager, the provider stays as it was");
}

void DebugMenuScreen::SwitchToAWS()
{
    if (auto* ocr = Managers::OCRManager::instance.get())
        ocr->ocrKey = CloudServiceFactory::AWS_TEXTRACT_ID;
    else
        Engine::Debug::LogWarning("DebugMenuScreen: no OCR manager, the provider stays as it was");
}

bool DebugMenuScreen::IsConfidenceDebugShown() const
{
    for (const auto& debugger : confidenceDebuggers) {
        if (debugger && debugger->enabled())
            return true;
    }
    return false;
}

void DebugMenuScreen::OnConfidenceDebugToggle()
{
    // Decided once, before any overlay changes; asked again inside the loop, it would turn false
    // after the first overlay went on. With one overlay of two on, both go off.
    const bool show = !IsConfidenceDebugShown();
    for (const auto& debugger : confidenceDebuggers) {
        if (debugger)
            debugger->SetEnabled(show);
    }
    if (confidenceDebuggers.empty())
        Engine::Debug::LogWarning("DebugMenuScreen: no result page overlay to switch");
}

}
