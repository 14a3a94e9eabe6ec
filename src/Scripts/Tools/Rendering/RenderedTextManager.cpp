/*
 * Strips the app's tags from the page's rich text, then rebuilds it word by word with confusion
 * marks and keeps the display settings that go with it. SetOriginalText has to run before
 * UpdateAdaptatedText: the first empties adaptedText and the second appends to it, so two updates
 * in a row would hold the text twice. The marked text is cached with the text, groups and palette
 * it came from, and is built again when one of them differs. Positions and lengths are counted in
 * code points, so the text is decoded from UTF-8 before it is searched or cut.
 */
#include "Scripts/Tools/Rendering/RenderedTextManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/Utf8.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/Rendering/HtmlColor.h"
#include "Scripts/Tools/Rendering/MarkColorDictionnary.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"

namespace Corvane::Scripts::Tools::Rendering {

using Storage::AppStorageManager;

void RenderedTextManager::Start() { instance.Set(this); }

void RenderedTextManager::SetOriginalText(const std::string& text)
{
    // Emptied before the early return below, so that an unchanged input still leaves nothing for
    // the next update to append to.
    adaptedText.clear();
    if (text == m_strippedFrom && !originalText.empty())
        return;
    m_strippedFrom = text;
    // What the parser shows is the text without its tags; a "<" it shows (escaped, or starting no tag) goes back
    // escaped, so the marks built on it never read it as a tag.
    originalText = Engine::RichText::Escape(Engine::RichText::ShownText(text));
}

void RenderedTextManager::SetTextMeshVisualProperty(const std::string& /*lang*/)
{
    auto* store = AppStorageManager::instance.get();
    if (!store) {
        Engine::Debug::LogWarning("No settings store to read the display settings from, keeping the last ones");
        return;
    }
    textFontSize = store->GetIntAppDataValueFromKey("fontSize");
    textCharacterSpacing = store->GetIntAppDataValueFromKey("charSpacing");
    textWordSpacing = store->GetIntAppDataValueFromKey("wordSpacing");
    textLineSpacing = store->GetIntAppDataValueFromKey("lineSpacing");
    // Digits that do not parse leave the colour as it was; the same holds for the background
    // below.
    textColor = HtmlColor::TryParseDigits(store->GetStringAppDataValueFromKey("fontColor")).value_or(textColor);
    backgroundColor = HtmlColor::TryParseDigits(store->GetStringAppDataValueFromKey("backgroundColor")).value_or(backgroundColor);
}

std::vector<std::string> RenderedTextManager::Palette() const
{
    auto* store = AppStorageManager::instance.get();
    if (store && store->GetBoolAppDataValueFromKey("customBackgroundForExportEnabled"))
        return MarkColorDictionnary::GetColorThemeFromSavedTheme().confusionMarkColor;
    return MarkColorDictionnary::ScreenReaderThemeMarkColor().front().confusionMarkColor;
}

void RenderedTextManager::UpdateAdaptatedText(const std::string& lang)
{
    SetTextMeshVisualProperty(lang);
    // Read-aloud refreshes the page at every word: read the processing list again only when the setting changed.
    auto* app = Managers::AppManager::instance.get();
    std::string setting;
    if (app) {
        try {
            setting = app->GetConfusion();
        } catch (const std::exception& error) {
            Engine::Debug::LogError("Could not read the confusions -> {0}", error.what());
        }
    }
    // Without an app manager the text gets no marks. m_haveGroups is then false, so the next call
    // that finds one reads the list even if the setting string is the same.
    if (!app)
        m_groups.clear();
    else if (!m_haveGroups || setting != m_groupsFrom)
        m_groups = app->GetConfusionForProcessing();
    m_haveGroups = app != nullptr;
    m_groupsFrom = setting;
    std::vector<std::string> groups = m_groups;
    std::vector<std::string> palette = Palette();
    // An empty m_marked means nothing was built yet: even an empty text makes one pass of the loop
    // below and leaves one space.
    if (originalText != m_markedFrom || groups != m_markedGroups || palette != m_markedPalette || m_marked.empty()) {
        ConfusionMarker marker(ConfusionMarker::PrepareGroups(groups));
        confusion.clear();
        for (const auto& group : marker.groups())
            confusion.push_back(Engine::Utf8::Encode(group));
        const std::u32string text = Engine::Utf8::Decode(originalText);
        m_marked.clear();
        m_marked.reserve(originalText.size() * 2);
        // Splitting at single spaces keeps runs of them: "a  b" gives the words "a", "" and "b",
        // and comes out as "a  b" plus a closing space.
        for (size_t start = 0;;) {
            size_t space = text.find(U' ', start);
            std::u32string_view word = std::u32string_view(text).substr(start, space == std::u32string::npos ? std::u32string::npos : space - start);
            std::vector<ConfusionMatch> matches = marker.Find(word);
            // Refilled per word, so after the loop these two lists describe the last word. They
            // are copied before the matches are moved away below.
            applicableConfusion.clear();
            applicableConfusionPos.clear();
            for (const auto& match : matches) {
                applicableConfusion.push_back(match.group);
                applicableConfusionPos.push_back(match.position);
            }
            ConfusionMarker::AppendMarked(m_marked, word, std::move(matches), palette);
            m_marked += ' ';
            if (space == std::u32string::npos)
                break;
            start = space + 1;
        }
        m_markedFrom = originalText;
        m_markedGroups = std::move(groups);
        m_markedPalette = std::move(palette);
    }
    adaptedText += m_marked;
}

std::string RenderedTextManager::applyMarkForConfusion(const std::string& text, int confusionIndex)
{
    if (confusionIndex < 0 || static_cast<size_t>(confusionIndex) >= applicableConfusion.size()
        || static_cast<size_t>(confusionIndex) >= applicableConfusionPos.size()) {
        Engine::Debug::LogWarning("No confusion match {0} in the word being marked", confusionIndex);
        return text;
    }
    const int group = applicableConfusion[confusionIndex];
    if (group < 0 || static_cast<size_t>(group) >= confusion.size())
        return text;
    std::u32string word = Engine::Utf8::Decode(text);
    const int position = applicableConfusionPos[confusionIndex];
    // Counted on the decoded group, since an accented letter can take several bytes but is one
    // position in the word.
    const int length = static_cast<int>(Engine::Utf8::Decode(confusion[group]).size());
    if (position < 0 || position + length > static_cast<int>(word.size()))
        return text;
    const std::vector<std::string> palette = Palette();
    const std::u32string open = Engine::Utf8::Decode(std::string("<style=confusion:").append(palette[group % palette.size()]).append(">"));
    // The closing tag goes in first: inserting the opening one earlier would shift the place where
    // the match ends.
    word.insert(position + length, U"</style>");
    word.insert(position, open);
    // Matches further on move by both tags; 8 is the length of the closing one. With a
    // six-character palette entry the opening tag has 17 + 6 + 1 = 24 code points, so they move by
    // 32.
    for (int& later : applicableConfusionPos) {
        if (later > position)
            later += static_cast<int>(open.size()) + 8;
    }
    return Engine::Utf8::Encode(word);
}

}
