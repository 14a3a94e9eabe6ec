#pragma once
// The result pages with their reading-settings popups, over the request layer and its loopback settings service:
// a text on the portrait page, the popup opened by the page's settings button.
//
//     OpenPopup("Le bébé dort.");
//     Popup()->fontSizeSlider->SetValue(44);

#include "Result/ResultFixture.h"

#include "Engine/UI/Dropdown.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Managers/ColorToggleManager.h"
#include "Scripts/Screens/PopupSettings/PopupSettingsManager.h"
#include "Scripts/UI/ConfusionCellManager.h"

#include <string>

namespace Tests {

using Screens::PopupSettingsManager;

class PopupSettingsFixture : public ResultFixture {
protected:
    static constexpr const char* kSettingsPut = "/mobile-app/config-storage/";

    void SetUp() override
    {
        ResultFixture::SetUp();
        // As start-up's UI-language step sets them.
        Corvane::Scripts::Managers::AppManager::instance->UpdateConfusionsList("French");
    }

    void OpenPopup(const std::string& text, ScreenResultatManager* page = nullptr)
    {
        if (!page) {
            ShowNewText(text);
            page = portrait;
        }
        Tap(std::string(page->gameObject()->name()) + "/BottomMenu/SettingsButton");
        driver->Step();
    }

    PopupSettingsManager* Popup(ScreenResultatManager* page = nullptr) const
    {
        return (page ? page : portrait)->PopupSettings->GetComponent<PopupSettingsManager>();
    }

    // The preset cell showing `group`, among the live ones.
    Engine::UI::Toggle* Cell(const std::string& group, ScreenResultatManager* page = nullptr) const
    {
        auto* root = Popup(page)->confusionCellsRoot->gameObject();
        for (size_t i = 0; i < root->childCount(); ++i) {
            auto* cell = root->GetChild(i)->GetComponent<Corvane::Scripts::UI::ConfusionCellManager>();
            if (cell && !root->GetChild(i)->isDestroyed() && cell->label->text() == group)
                return cell->toggle.get();
        }
        return nullptr;
    }

    // Releases a slider as a finger leaving it does.
    static void Release(Engine::UI::Slider* slider) { slider->onPointerUp.Invoke(); }

    int SettingsPuts() const
    {
        int count = 0;
        for (const auto& request : server.Requests())
            count += request.method == "PUT" && request.path == kSettingsPut;
        return count;
    }

    std::string Built(ScreenResultatManager* page = nullptr) const { return Text(page).text(); }
};

}
