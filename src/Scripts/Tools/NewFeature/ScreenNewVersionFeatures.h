#pragma once
// The what's-new pages, "Screen_New_Features": one tip after the other, each with its illustration, its title and
// text, a chip (the tip's icon when it has one, else a plain chip) and one button: "Next feature" (outlined) on
// every tip but the last, whose filled button carries the product's close label and goes back to the page that
// opened them. Each showing starts again at the first tip.
//
// The layout sets every reference, the tips (`newFeaturesToGenerates`, at least one) and one illustration per tip
// in `tipsAnimations`, in the same order. The title and text are looked up twice (the tip's, then the page's
// lookup), so a translation that is itself a key shows that key's text.
//
// Main thread; acts while the page is shown.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Scripts/Tools/NewFeature/NewFeature.h"
#include "Scripts/Tools/NewFeature/NewFeatureScriptable.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class TextElement;
}
namespace Engine::UI {
class Button;
}

namespace Corvane::Scripts::Tools::NewFeature {

class ScreenNewVersionFeatures : public Engine::Component {
public:
    // The first illustration named "illustration-" + id; none when there is none.
    Engine::GameObject* GetAnimationFromID(const std::string& id) const;
    void SetCurrentFeatureInfos();
    void SetCurrentTipsAnimationActive(bool state);
    bool IsLastFeature() const;
    void LaunchNext();

    std::vector<NewFeature> newFeatures;
    std::string NEXT_TIP_BUTTON_LABEL = "Next feature";
    std::string closeTipButtonLabel = "Close";
    NewFeature _currentFeatureScriptable;
    int currentFeatureIndex = 0;
    std::vector<Engine::WeakPtr<Engine::GameObject>> tipsAnimations;
    Engine::WeakPtr<Engine::TextElement> tipsTitle;
    Engine::WeakPtr<Engine::TextElement> tipsDescription;
    Engine::WeakPtr<Engine::UI::Button> nextPageButton;
    Engine::WeakPtr<Engine::TextElement> nextPageButtonLabel;
    // The button's outlined and filled looks; one is shown.
    Engine::WeakPtr<Engine::GameObject> buttonBorder;
    Engine::WeakPtr<Engine::GameObject> plainButton;
    std::vector<NewFeatureScriptable> newFeaturesToGenerates;
    Engine::WeakPtr<Engine::GameObject> chip;
    Engine::WeakPtr<Engine::GameObject> chipIcon;
    Engine::WeakPtr<Engine::TextElement> chipIconPicture;
    bool isReadyToClick = true;

protected:
    void Awake() override;
    void OnEnable() override;
};

}
