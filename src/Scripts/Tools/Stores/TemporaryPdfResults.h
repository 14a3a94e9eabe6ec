#pragma once
// The page store of the imported PDF: per page, counted from 1, the recognised text, its translation with the
// language pair it was made for, and the recognition confidence. Each array has pages + 1 slots and slot 0 stays empty; an empty slot is a page not
// recognised (or not translated) yet. A new import replaces the store (PdfService::Init); it outlives the PDF's
// service, so the result pages can still read a page after the picker closed. Writes outside 1 .. pages are ignored
// and reads there give an empty text or 0, whatever the caller. Main thread only.
//
//   TemporaryPdfResults::instance = std::make_unique<TemporaryPdfResults>();
//   TemporaryPdfResults::instance->SetNumberOfPages(3);
//   if (TemporaryPdfResults::instance->HasPage(2)) show(TemporaryPdfResults::instance->GetPageResult(2));

#include "Engine/Core/StaticStores.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Stores {

class TemporaryPdfResults {
public:
    // The store of the current import, or none before the first.
    static inline std::unique_ptr<TemporaryPdfResults> instance;

    void SetNumberOfPages(int numberOfPages);
    void AddResult(const std::string& text, int page);
    // The source and target codes a translation was started with, as the settings held them; empty when unknown.
    struct TranslationPair {
        std::string source;
        std::string target;
        bool operator==(const TranslationPair&) const = default;
    };

    void AddTranslation(const std::string& translationContent, int page, TranslationPair pair = {});
    void AddConfidence(float confidence, int page);
    // A page below 2 counts as page 1.
    bool HasPage(int page) const;
    bool HasTranslation(int page) const;
    std::string GetPageResult(int page) const;
    std::string GetPageTranslation(int page) const;
    TranslationPair GetTranslationPair(int page) const;
    float GetConfidence(int page) const;
    int numberOfPages() const { return int(results.size()) - 1; }

    std::vector<std::string> results = std::vector<std::string>(1);
    std::vector<std::string> translatedResults = std::vector<std::string>(1);
    std::vector<float> confidences = std::vector<float>(1, 0.0f);
    std::vector<TranslationPair> translationPairs = std::vector<TranslationPair>(1);

    // No store (scene reload, teardown, between tests).
    static void Reset() { instance.reset(); }

private:
    bool IsPage(int page) const { return page >= 1 && page < int(results.size()); }
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
