/*
 * Runs one language cell. SetText fills the label. OnClick handles both toggle states: turning on
 * switches the translation, reports the language to analytics and has the app save its parameters,
 * and either state recolours the frame, check mark and label. A manager or widget that is absent
 * is skipped without stopping the rest.
 */
#include "Scripts/UI/LanguageCellManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Analytics.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

namespace Corvane::Scripts::UI {

namespace {

const Engine::Color kChosen = Engine::Color::FromBytes(15, 41, 124);
const Engine::Color kCellOff = Engine::Color::FromBytes(2, 17, 64);

Engine::UI::Image* ImageOf(Engine::GameObject* object)
{
    return object ? object->GetComponent<Engine::UI::Image>() : nullptr;
}

}

void LanguageCellManager::SetText(const std::string& text)
{
    if (auto* shown = label.get())
        shown->SetText(text);
}

void LanguageCellManager::OnClick(bool isOn)
{
    // The frame is the toggle's first child and the check mark the frame's first child, so
    // reordering them would break the recolouring.
    auto* cell = toggle.get();
    Engine::GameObject* frameObject = cell ? cell->gameObject()->GetChild(0) : nullptr;
    Engine::UI::Image* frame = ImageOf(frameObject);
    Engine::UI::Image* checkMark = ImageOf(frameObject ? frameObject->GetChild(0) : nullptr);

    if (isOn) {
        if (auto* languages = Tools::Translation::LanguageManager::instance.get())
            languages->SwitchTranslationTo(language);
        // The reported language is read back from storage after the switch, not taken from this
        // cell's field.
        if (auto* store = Tools::Storage::AppStorageManager::instance.get())
            Analytics::instance()->SetLanguageUserProperty(
                Tools::Language::QuilboLanguage::GetLanguageTargetName(store->GetStringAppDataValueFromKey("language")));
        if (auto* app = Managers::AppManager::instance.get())
            app->SaveAppParams();
    }
    // The colours swap to keep contrast: a white frame with blue mark and label when on, a dark
    // frame with white ones when off.
    const Engine::Color frameColor = isOn ? Engine::Color::white() : kCellOff;
    const Engine::Color markColor = isOn ? kChosen : Engine::Color::white();
    if (frame)
        frame->SetColor(frameColor);
    if (checkMark)
        checkMark->SetColor(markColor);
    if (auto* shown = label.get())
        shown->SetColor(markColor);
}

}
