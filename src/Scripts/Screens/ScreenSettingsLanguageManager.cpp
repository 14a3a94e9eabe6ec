/*
 * Rebuilds the list of UI languages each time the component is enabled. The children under the
 * list root are detached and destroyed, then the language table is walked in order and
 * cellTemplate makes a cell for each entry. A cell gets its names, its toggle group, its label
 * font and its colours before it is activated. The current language is read once, before the loop,
 * and compared by name to pick the cell drawn as chosen.
 */
#include "Scripts/Screens/ScreenSettingsLanguageManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Scripts/Tools/Translation/UILocalizeText.h"
#include "Scripts/UI/LanguageCellManager.h"

#include <vector>

namespace Corvane::Scripts::Screens {

using Tools::Translation::LanguageManager;

namespace {

const Engine::Color kChosenMark = Engine::Color::FromBytes(0x0F, 0x33, 0x7C);
const Engine::Color kChosenLabel = Engine::Color::FromBytes(0x0F, 0x29, 0x7C);
const Engine::Color kCellOff = Engine::Color::FromBytes(0x02, 0x11, 0x40);

// A null object gives a null component, so Paint can chain child lookups without testing each
// step.
template<typename T>
T* ComponentOf(Engine::GameObject* object)
{
    return object ? object->GetComponent<T>() : nullptr;
}

// The cell itself must not be null, but its parts may be: a missing frame, mark or label is left
// unpainted and the others still get their colour.
void Paint(Engine::GameObject* cell, bool chosen)
{
    Engine::GameObject* frame = cell->GetChild(0);
    if (auto* image = ComponentOf<Engine::UI::Image>(frame))
        image->SetColor(chosen ? Engine::Color::white() : kCellOff);
    if (auto* mark = ComponentOf<Engine::UI::Image>(frame ? frame->GetChild(0) : nullptr))
        mark->SetColor(chosen ? kChosenMark : Engine::Color::white());
    if (auto* label = ComponentOf<Engine::TextElement>(cell->GetChild(1)))
        label->SetColor(chosen ? kChosenLabel : Engine::Color::white());
}

}

void ScreenSettingsLanguageManager::RefreshLanguages()
{
    auto* root = languageListRoot.get();
    // Returning here leaves the existing cells in place, since nothing has been removed yet.
    if (!root || !cellTemplate)
        return;
    // Off and out of the list at once: the new cells take the same names, and the old ones go at the frame's end.
    std::vector<Engine::GameObject*> old;
    // The children are collected first because detaching a cell changes childCount and the indices
    // this loop runs on.
    for (size_t i = 0; i < root->gameObject()->childCount(); ++i)
        old.push_back(root->gameObject()->GetChild(i));
    for (auto* cell : old) {
        cell->SetActive(false);
        cell->SetParent(nullptr);
        Engine::GameObject::Destroy(cell);
    }

    const std::string current = LanguageManager::instance ? LanguageManager::instance->currentLanguage : std::string();
    const auto& languages = Tools::Language::QuilboLanguage::availableAppLanguages;
    for (size_t i = 0; i < languages.size(); ++i) {
        const auto& language = languages[i];
        Engine::GameObject* cell = cellTemplate(root, int(i));
        auto* manager = ComponentOf<UI::LanguageCellManager>(cell);
        if (!manager) {
            Engine::Debug::LogWarning("ScreenSettingsLanguageManager: the cell for {0} has no LanguageCellManager, left out", language.Name);
            // The template has already put this cell under the root, so it is detached at once
            // instead of staying in the list until it is destroyed.
            if (cell) {
                cell->SetParent(nullptr);
                Engine::GameObject::Destroy(cell);
            }
            continue;
        }
        manager->manager = Engine::WeakPtr<Engine::Component>(this);
        manager->SetText(language.TargetName);
        manager->language = language.Name;
        manager->ISOCodeLanguage = language.CodeISO;
        auto* toggle = manager->toggle.get();
        if (toggle)
            toggle->SetGroup(languageToggleGroup.get());
        if (auto* label = manager->label.get()) {
            auto* localized = label->gameObject()->GetComponent<Tools::Translation::UILocalizeText>();
            if (!localized)
                localized = label->gameObject()->AddComponent<Tools::Translation::UILocalizeText>();
            // The flags and the language are set before UpdateTextMesh, so the update works from
            // them and not from the values the component had before.
            localized->canChangeLanguage = false;
            localized->enableTranslation = false;
            localized->language = language.Name;
            localized->UpdateTextMesh();
        }
        const bool chosen = language.Name == current;
        if (toggle) {
            // Marking the current language is not a choice by the user, so the toggle is set
            // without its change notification.
            if (chosen)
                toggle->SetIsOnWithoutNotify(true);
            toggle->SetInteractable(true);
        }
        Paint(cell, chosen);
        cell->SetActive(true);
    }
}

}
