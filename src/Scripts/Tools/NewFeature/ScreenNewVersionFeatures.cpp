/*
 * Walks the reader through the laid-out tips on a single page. Awake connects the button; each
 * OnEnable rebuilds the list of tips and shows the first. A click runs LaunchNext, which turns the
 * current illustration off, moves on, and either redraws through SetCurrentFeatureInfos or, after
 * the last tip, asks the router for the previous page. The index and the copied current tip must
 * change together, because the illustration is found through both.
 */
#include "Scripts/Tools/NewFeature/ScreenNewVersionFeatures.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Color.h"
#include "Engine/Text/TextElement.h"
#include "Engine/Text/Utf8.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Scripts/ProjectConfigs/ProjectConfigManager.h"
#include "Scripts/Tools/NewFeature/NewFeaturesFactory.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

namespace Corvane::Scripts::Tools::NewFeature {

using Translation::LanguageManager;

namespace {

constexpr Engine::Color kPrimary = Engine::Color::FromBytes(0x0F, 0x29, 0x7C);

void SetActiveIfAny(const Engine::WeakPtr<Engine::GameObject>& object, bool active)
{
    if (auto* target = object.get())
        target->SetActive(active);
}

}

void ScreenNewVersionFeatures::Awake()
{
    // Without an active configuration the label keeps the value the field already has.
    if (auto* configs = ProjectConfigs::ProjectConfigManager::instance.get(); configs && configs->activeConfig)
        closeTipButtonLabel = configs->activeConfig->closeTipButtonLabel;
    if (auto* button = nextPageButton.get()) {
        // The listener holds a weak reference, so a click that comes after this component is gone
        // does nothing.
        Engine::WeakPtr<ScreenNewVersionFeatures> self(this);
        button->onClick.AddListener([self] {
            if (self && self->isReadyToClick)
                self->LaunchNext();
        });
    }
}

void ScreenNewVersionFeatures::OnEnable()
{
    isReadyToClick = true;
    newFeatures.clear();
    for (const NewFeatureScriptable& entry : newFeaturesToGenerates)
        newFeatures.push_back(NewFeaturesFactory::CreateNewFeature(entry, GetAnimationFromID(entry.id)));
    // The first tip is read with front() below, which is undefined on an empty list, so the method
    // has to leave here.
    if (newFeatures.empty()) {
        Engine::Debug::LogError("What's new on {0} (ScreenNewVersionFeatures, OnEnable): no tip is laid out", gameObject()->GetPath());
        return;
    }
    // Another showing may have left any illustration on.
    for (auto& animation : tipsAnimations)
        SetActiveIfAny(animation, false);
    currentFeatureIndex = 0;
    _currentFeatureScriptable = newFeatures.front();
    SetCurrentFeatureInfos();
}

Engine::GameObject* ScreenNewVersionFeatures::GetAnimationFromID(const std::string& id) const
{
    for (const auto& animation : tipsAnimations)
        if (auto* object = animation.get(); object && object->name() == "illustration-" + id)
            return object;
    return nullptr;
}

// With three tips, index 2 is the last one: 2 >= 3 - 1. The cast to int keeps an empty list from
// wrapping round to a huge unsigned number; the right side is then -1 and the answer is true.
bool ScreenNewVersionFeatures::IsLastFeature() const { return currentFeatureIndex >= int(newFeatures.size()) - 1; }

void ScreenNewVersionFeatures::SetCurrentFeatureInfos()
{
    // The label stays hidden while its text and colour change and is shown again at the end, when
    // both are set.
    auto* label = nextPageButtonLabel.get();
    if (label)
        label->gameObject()->SetActive(false);
    if (auto* title = tipsTitle.get())
        title->SetText(LanguageManager::GetText(_currentFeatureScriptable.getTitle(), title));
    if (auto* description = tipsDescription.get())
        description->SetText(LanguageManager::GetText(_currentFeatureScriptable.getTipsContent(), description));
    const bool hasIcon = _currentFeatureScriptable.iconButton != 0;
    SetActiveIfAny(chip, !hasIcon);
    SetActiveIfAny(chipIcon, hasIcon);
    if (auto* picture = chipIconPicture.get(); picture && hasIcon) {
        std::string glyph;
        // The icon is one code point, while the text element takes a string, so it is encoded as
        // UTF-8 first.
        Engine::Utf8::Append(glyph, _currentFeatureScriptable.iconButton);
        picture->SetText(glyph);
    }
    SetCurrentTipsAnimationActive(true);

    if (auto* button = nextPageButton.get())
        if (auto* image = button->gameObject()->GetComponent<Engine::UI::Image>())
            image->SetColor(kPrimary);
    // With three tips, indices 0 and 1 get the border and a label in the primary colour; index 2
    // gets the filled look and a white label.
    const bool last = IsLastFeature();
    SetActiveIfAny(plainButton, last);
    SetActiveIfAny(buttonBorder, !last);
    if (label) {
        label->SetText(LanguageManager::GetText(last ? closeTipButtonLabel : NEXT_TIP_BUTTON_LABEL, label));
        label->SetColor(last ? Engine::Color::white() : kPrimary);
        label->gameObject()->SetActive(true);
    }
}

void ScreenNewVersionFeatures::SetCurrentTipsAnimationActive(bool state)
{
    // Both routes lead to the same object when the illustrations are in tip order. A tip beyond
    // the end of the list still has its own reference below.
    if (currentFeatureIndex >= 0 && currentFeatureIndex < int(tipsAnimations.size()))
        SetActiveIfAny(tipsAnimations[size_t(currentFeatureIndex)], state);
    SetActiveIfAny(_currentFeatureScriptable.tipsAnimation, state);
}

void ScreenNewVersionFeatures::LaunchNext()
{
    if (newFeatures.empty())
        return;
    isReadyToClick = false;
    // This must come before the index and the current tip change, or the old illustration would
    // stay on beside the next one.
    SetCurrentTipsAnimationActive(false);
    if (IsLastFeature()) {
        currentFeatureIndex = 0;
        _currentFeatureScriptable = newFeatures.front();
        if (auto* router = Router::PageRouter::instance.get())
            router->LaunchPreviousPage();
    } else {
        ++currentFeatureIndex;
        _currentFeatureScriptable = newFeatures[size_t(currentFeatureIndex)];
        SetCurrentFeatureInfos();
    }
    isReadyToClick = true;
}

}
