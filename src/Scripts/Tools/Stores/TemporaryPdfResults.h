#pragma once
// Per page of the imported PDF: the recognised text, its translation and the recognition confidence. A slot is
// written only for pages 1 to the PDF's page count. Main thread only.

#include "Engine/Core/StaticStores.h"

#include <map>
#include <string>

namespace Corvane::Scripts::Tools::Stores {

class TemporaryPdfResults {
public:
    TemporaryPdfResults() = delete;

    static void AddResult(const std::string& text, int page);
    static void AddTranslation(const std::string& translation, int page);
    static void AddConfidence(float confidence, int page);
    static bool HasPage(int page);
    // Empty when the page holds none.
    static std::string GetResult(int page);
    static std::string GetTranslation(int page);
    static float GetConfidence(int page);
    // Also the store's reset (scene reload, teardown).
    static void Clear();

    struct PageResult {
        std::string text;
        std::string translation;
        float confidence = 0;
    };
    static inline std::map<int, PageResult> pages;

private:
    static bool IsPageOfPdf(int page);
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Clear);
};

}
