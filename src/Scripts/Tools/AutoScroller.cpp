/*
 * Moves a scroll view's vertical position, where 1 is the top, to follow a word index.
 * SetCurrentReadingIndex refreshes the layout data and computes a target; Update checks for a new
 * layout each frame, then jumps or creeps towards that target. Both rely on the highest line
 * reached, which holds for one layout only and is cleared when the layout count changes.
 */
#include "Scripts/Tools/AutoScroller.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Text/TextElement.h"
#include "Scripts/UI/MultiScrollRect.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Corvane::Scripts::Tools {

void AutoScroller::ResetScroll()
{
    if (auto* scroll = scrollRect.get(); scroll && std::abs(scroll->verticalNormalizedPosition() - 1) > kJumpDistance)
        scroll->SetVerticalNormalizedPosition(1);
    textInfo = {};
    currentReadingIndex = -1;
    lineCount = 0;
    currentScrollFloat = 1;
    scrollAmount = 0;
    highestLineNumber = 0;
}

void AutoScroller::ResetReadingIndex()
{
    currentReadingIndex = -1;
    lineCount = 0;
    currentScrollFloat = 1;
    scrollAmount = 0;
}

void AutoScroller::SetCurrentReadingIndex(int i, bool fromClick)
{
    // Word 0 starts a new reading from the top. The reset must come before the assignment below,
    // since it sets the index to -1.
    if (i == 0)
        ResetScroll();
    currentReadingIndex = i;
    // Line numbers of another layout mean nothing on this one.
    if (ReadTextInfo() || fromClick)
        highestLineNumber = 0;
    UpdateTarget();
}

bool AutoScroller::ReadTextInfo()
{
    const uint64_t previous = m_layoutCount;
    auto* element = text.get();
    if (!element) {
        Engine::Debug::LogWarning("AutoScroller on {0}: no text element to follow", gameObject() ? gameObject()->name() : std::string());
        textInfo = {};
        m_layoutCount = 0;
    } else {
        textInfo = element->textInfo();
        m_layoutCount = element->textLayout().LayoutCount();
    }
    lineCount = textInfo.lineCount;
    // With 20 lines this is 1/20 * 0.1 = 0.005 per frame; the test keeps an empty text from
    // dividing by zero.
    scrollAmount = lineCount > 0 ? (1.0f / float(lineCount)) * 0.1f : 0;
    return m_layoutCount != previous;
}

int AutoScroller::FollowedCharacter() const
{
    const auto& links = textInfo.linkInfo;
    if (links.empty() || textInfo.characterInfo.empty())
        return -1;
    const std::string id = "TTC-" + std::to_string(currentReadingIndex);
    // Links come in word order, so word n is as a rule link n; a text with other links is searched.
    const Engine::TextLinkInfo* link = &links.back();
    if (size_t(currentReadingIndex) < links.size() && links[size_t(currentReadingIndex)].id == id) {
        link = &links[size_t(currentReadingIndex)];
    } else {
        // When no link carries the id, the last link set above stays the one followed.
        auto found = std::find_if(links.begin(), links.end(), [&](const Engine::TextLinkInfo& l) { return l.id == id; });
        if (found != links.end())
            link = &*found;
    }
    // An empty link (an empty word) stands where its neighbour's last character is.
    const int last = link->firstCharacterIndex + link->length - 1;
    // A link at 12 with length 5 ends at 16. An empty link at 0 would give -1, which the clamp
    // raises to 0.
    return std::clamp(last, 0, int(textInfo.characterInfo.size()) - 1);
}

bool AutoScroller::IsScreenTouched() const
{
    auto* scroll = scrollRect.get();
    return Engine::Input::touchCount() > 0 || (scroll && scroll->isDragging());
}

void AutoScroller::UpdateTarget()
{
    const int character = currentReadingIndex < 0 || lineCount <= 0 ? -1 : FollowedCharacter();
    if (character < 0) {
        highestLineNumber = 0;
        return;
    }
    const int line = std::max(highestLineNumber, textInfo.characterInfo[size_t(character)].lineNumber);
    highestLineNumber = line;
    // The line is recorded before this return, so progress made during a touch is not lost; only
    // the target stays as it was.
    if (!isPaused && IsScreenTouched())
        return;
    const float lines = float(lineCount);
    const float c = float(line) / lines;
    float d = 0;
    if (c <= 0.25f)
        d = 3 / lines;
    else if (c <= 0.5f)
        d = 0;
    else if (c <= 0.75f)
        d = -3 / lines;
    else
        d = -6 / lines;
    scrollTargetFloat = 1 - c + d;
}

void AutoScroller::Update()
{
    if (timeSinceLastSwitch <= kJumpInterval)
        timeSinceLastSwitch += Engine::Time::deltaTime();
    auto* scroll = scrollRect.get();
    if (!scroll)
        return;

    // A new layout moves the followed word to other lines: follow it there, at once.
    if (auto* element = text.get(); element && currentReadingIndex >= 0 && element->textLayout().LayoutCount() != m_layoutCount) {
        const int previousLines = lineCount;
        const int previousLine = highestLineNumber;
        if (ReadTextInfo())
            highestLineNumber = 0;
        UpdateTarget();
        // Raising the timer lets the jump happen in this frame. The scroll test below runs later
        // and can set it back to 0, so a reader who is scrolling still has priority.
        if (lineCount != previousLines || highestLineNumber != previousLine)
            timeSinceLastSwitch = std::max(timeSinceLastSwitch, kJumpInterval);
    }
    // The reader scrolls: the jump back waits from the end of the scroll.
    if (scroll->isDragging() || scroll->isScrolling())
        timeSinceLastSwitch = 0;

    currentScrollFloat = scroll->verticalNormalizedPosition();
    scrollTargetFloat = std::clamp(scrollTargetFloat, 0.0f, 1.0f);
    if (isPaused || IsScreenTouched() || currentReadingIndex < 0 || lineCount <= 0 || FollowedCharacter() < 0)
        return;

    const float current = currentScrollFloat;
    // The timer is a sum of frame times and may land just under 2, so the epsilon avoids waiting
    // one more frame.
    const bool jumpAllowed = timeSinceLastSwitch + Engine::Time::kEpsilon >= kJumpInterval;
    if (std::abs(current - scrollTargetFloat) > kJumpDistance && current != scrollTargetFloat && jumpAllowed) {
        scroll->SetVerticalNormalizedPosition(scrollTargetFloat);
        timeSinceLastSwitch = 0;
    }
    if (scrollTargetFloat < current)
        scroll->SetVerticalNormalizedPosition(scroll->verticalNormalizedPosition() - scrollAmount);
}

}
