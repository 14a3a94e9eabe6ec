#pragma once
// Keeps the word being read aloud in view. Word n is the text's link "TTC-n"; its line (the line of the link's
// last character) gives a target vertical position: the reading line near the top early in the text, nearer the
// middle later. Each frame the view jumps to the target when it is more than 0.1 away (at most once every 2 s),
// else creeps down a tenth of a line; it never creeps up.
//
// The reader wins: while the screen is touched nothing moves, and after the reader scrolls (drag or wheel) the
// jump back waits 2 s from the end of the scroll. A text laid out anew (another font size, another width) is
// followed on its new lines from the next frame. A text without lines or words gives no target and no creep.
//
//     scroller->scrollRect = resultScroll;  scroller->text = resultText;
//     scroller->isPaused = false;                        // speech plays
//     scroller->SetCurrentReadingIndex(wordNumber, false);
//
// Main thread; runs in Update, before the scroll view's late update.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Text/TextInfo.h"

#include <cstdint>

namespace Engine {
class TextElement;
}
namespace Corvane::Scripts::UI {
class MultiScrollRect;
}

namespace Corvane::Scripts::Tools {

class AutoScroller : public Engine::Component {
public:
    static constexpr float kJumpInterval = 2;
    static constexpr float kJumpDistance = 0.1f;

    // From speech (fromClick false) or a tap on a word (fromClick true, which lets the followed line go back up).
    void SetCurrentReadingIndex(int i, bool fromClick);
    // Back to the top and to no word followed.
    void ResetScroll();
    // The reading ended: no word followed, the view stays.
    void ResetReadingIndex();
    void ScrollTo(float target) { scrollTargetFloat = target; }

    Engine::WeakPtr<UI::MultiScrollRect> scrollRect;
    Engine::WeakPtr<Engine::TextElement> text;
    int currentReadingIndex = -1;
    int lineCount = 0;
    Engine::TextInfo textInfo;
    float scrollTargetFloat = 1;
    float currentScrollFloat = 1;
    float scrollAmount = 0;
    float timeSinceLastSwitch = kJumpInterval;
    int highestLineNumber = 0;
    bool isPaused = true;

protected:
    void OnEnable() override { ResetScroll(); }
    void OnDisable() override { ResetScroll(); }
    void Update() override;

private:
    // Takes the text element's current layout: textInfo, lineCount, scrollAmount; true when it is a new layout.
    bool ReadTextInfo();
    void UpdateTarget();
    // Index into textInfo.characterInfo of the followed word's last character, or -1 without any word.
    int FollowedCharacter() const;
    bool IsScreenTouched() const;

    uint64_t m_layoutCount = 0;
};

}
