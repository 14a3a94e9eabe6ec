#pragma once
// Builds the adapted text of the whole page: the shown text with the confusion marks only (no links, no reading
// mark). The result page sets it on its text element first; the export renders it.
//
// Input is rich text: outside text (recognised, pasted, translated, simplified) has been through RichText::Escape,
// so the only tags in it are the app's own; SetOriginalText takes those out and keeps everything else as written.
//
//     manager->SetOriginalText(RichText::Escape(recognised));
//     manager->UpdateAdaptatedText("fr");
//     element->SetText(manager->adaptedText);
//
// Rebuilding an unchanged text with unchanged groups and palette reuses the last marked text. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Render/Color.h"
#include "Scripts/Tools/Rendering/ConfusionMarker.h"

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Rendering {

class RenderedTextManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<RenderedTextManager> instance;

    // originalText = text without the app's tags; adaptedText emptied.
    void SetOriginalText(const std::string& text);
    // Reads the reader's display settings.
    void SetTextMeshVisualProperty(const std::string& lang);
    // Appends the marked originalText to adaptedText: every word (split at single spaces) marked, then a space.
    void UpdateAdaptatedText(const std::string& lang);
    // text with the recorded match number confusionIndex of the current word marked; later positions move on.
    std::string applyMarkForConfusion(const std::string& text, int confusionIndex);

    std::string originalText;
    std::string adaptedText;
    std::vector<std::string> confusion;       // the groups, longest first
    std::vector<int> applicableConfusion;     // per match of the word being marked: group index
    std::vector<int> applicableConfusionPos;  // and position (code points)
    int textFontSize = 30;
    int textCharacterSpacing = 50;
    int textWordSpacing = 50;
    int textLineSpacing = 50;
    Engine::Color textColor = Engine::Color::black();
    Engine::Color backgroundColor = Engine::Color::white();

protected:
    void Start() override;

private:
    // The palette the marks take: the saved theme's only when exports use the reader's background.
    std::vector<std::string> Palette() const;

    std::vector<std::string> m_groups;   // the processing list, read from the setting m_groupsFrom
    std::string m_groupsFrom;
    bool m_haveGroups = false;
    std::string m_strippedFrom;   // the input originalText was made from
    std::string m_markedFrom;     // the originalText, groups and palette the cached marks were made from
    std::vector<std::string> m_markedGroups;
    std::vector<std::string> m_markedPalette;
    std::string m_marked;
};

}
