/*
 * Holds a PDF's recognised texts, translations, language pairs and confidences in four parallel
 * arrays that share one page index. SetNumberOfPages sizes all four together and has to run before
 * the Add calls, because until then the arrays hold slot 0 alone and IsPage turns down every page.
 * IsPage measures only the results array, so the four must keep the same length for the other
 * accesses to stay in range.
 */
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"

#include <algorithm>

namespace Corvane::Scripts::Tools::Stores {

void TemporaryPdfResults::SetNumberOfPages(int numberOfPages)
{
    // A count of 3 gives 4 slots, so pages 1 to 3 index directly. The count is raised to 0 before
    // the cast, since a negative int would become a huge size_t.
    const size_t slots = size_t(std::max(numberOfPages, 0)) + 1;
    results.assign(slots, {});
    translatedResults.assign(slots, {});
    confidences.assign(slots, 0.0f);
    translationPairs.assign(slots, {});
}

void TemporaryPdfResults::AddResult(const std::string& text, int page)
{
    if (IsPage(page))
        results[size_t(page)] = text;
}

void TemporaryPdfResults::AddTranslation(const std::string& translationContent, int page, TranslationPair pair)
{
    if (!IsPage(page))
        return;
    translatedResults[size_t(page)] = translationContent;
    translationPairs[size_t(page)] = std::move(pair);
}

void TemporaryPdfResults::AddConfidence(float confidence, int page)
{
    if (IsPage(page))
        confidences[size_t(page)] = confidence;
}

bool TemporaryPdfResults::HasPage(int page) const
{
    // Page 0 is raised to 1 here but not in the getters, which answer it with an empty value.
    page = std::max(page, 1);
    return IsPage(page) && !results[size_t(page)].empty();
}

bool TemporaryPdfResults::HasTranslation(int page) const
{
    page = std::max(page, 1);
    return IsPage(page) && !translatedResults[size_t(page)].empty();
}

std::string TemporaryPdfResults::GetPageResult(int page) const { return IsPage(page) ? results[size_t(page)] : std::string(); }

std::string TemporaryPdfResults::GetPageTranslation(int page) const
{
    return IsPage(page) ? translatedResults[size_t(page)] : std::string();
}

TemporaryPdfResults::TranslationPair TemporaryPdfResults::GetTranslationPair(int page) const
{
    return IsPage(page) ? translationPairs[size_t(page)] : TranslationPair();
}

float TemporaryPdfResults::GetConfidence(int page) const { return IsPage(page) ? confidences[size_t(page)] : 0.0f; }

}
