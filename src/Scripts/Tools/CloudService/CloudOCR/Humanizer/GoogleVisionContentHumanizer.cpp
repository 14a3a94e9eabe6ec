/*
 * Walks pages, blocks, paragraphs, words and symbols in the order the annotation gives them and
 * appends to one string, so nothing is sorted here. Two flags hold back paragraph ends after a
 * dropped hyphen: one starts afresh on each page, the other lasts the whole call and can carry
 * over blocks and pages. The language tally and the content store are static, so each call
 * replaces the tally of the one before.
 */
#include "Scripts/Tools/CloudService/CloudOCR/Humanizer/GoogleVisionContentHumanizer.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Language/GoogleVisionLanguages.h"

#include <algorithm>

namespace Corvane::Scripts::Tools::CloudService::CloudOCR::Humanizer {

using Platform::Google::VisionBreakType;
using Language::GoogleVisionLanguages;

std::string GoogleVisionContentHumanizer::HumanizeContent(
    const Platform::Google::VisionTextAnnotation& rawContent, bool) const
{
    GoogleVisionLanguages::Reset();
    // Must follow the reset, or the previous recognition's languages would be saved again. The
    // tally filled below is not copied to the store here.
    CloudServiceContentStore::SaveLanguages(GoogleVisionLanguages::GetContentLanguages());

    std::string text;
    // Set by a line that ends on a dropped hyphen before a line break: the paragraph ends at the next sentence end.
    bool breakPending = false;
    int32_t words = 0;
    for (const auto& page : rawContent.pages) {
        bool endsOnHyphen = false;
        for (const auto& block : page.blocks) {
            for (const auto& paragraph : block.paragraphs) {
                for (const auto& word : paragraph.words) {
                    if (!word.detectedLanguages.empty() && !word.detectedLanguages.front().empty())
                        GoogleVisionLanguages::StoreWordLanguage(word.detectedLanguages.front());
                    for (const auto& symbol : word.symbols) {
                        const bool sentenceEnd = std::find(finalPonctuation.begin(), finalPonctuation.end(), symbol.text)
                            != finalPonctuation.end();
                        // Tested before the break, so the mark's own break adds no second space.
                        // "exam-" before a line break, then "ple.", gives "example. " and the
                        // blank line.
                        if (breakPending && sentenceEnd) {
                            text += symbol.text + " " + "\n\n";
                            breakPending = false;
                            continue;
                        }
                        if (!symbol.detectedBreak) {
                            text += symbol.text;
                            continue;
                        }
                        switch (*symbol.detectedBreak) {
                        case VisionBreakType::Unknown:
                        case VisionBreakType::Space:
                        case VisionBreakType::SureSpace:
                            if (symbol.text != "\n")
                                text += symbol.text;
                            text += " ";
                            break;
                        case VisionBreakType::Hyphen:
                            text += symbol.text;
                            Engine::Debug::Log("hypen detected");
                            break;
                        case VisionBreakType::EolSureSpace:
                            // No space is added either, so the two halves join. The flag stays set
                            // until a later line end on this page has no hyphen.
                            if (symbol.text == "-") {
                                endsOnHyphen = true;
                            } else {
                                text += symbol.text + " ";
                                endsOnHyphen = false;
                            }
                            break;
                        case VisionBreakType::LineBreak:
                            if (symbol.text == "-") {
                                breakPending = true;
                            } else {
                                text += symbol.text + " ";
                                endsOnHyphen = false;
                            }
                            break;
                        }
                    }
                    ++words;
                }
            }
            if (!endsOnHyphen && !breakPending)
                text += "\n\n";
            // The count runs over all pages, so the last block's write holds the total; without
            // blocks nothing is written.
            CloudServiceContentStore::SaveLineAndWordCount(0, words);
        }
    }
    return text;
}

}
