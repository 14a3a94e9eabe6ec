#pragma once
// What the app offers in one supported language.

namespace Corvane::Scripts::Tools::Language {

class LanguageFeatureFlag {
public:
    LanguageFeatureFlag() = default;
    LanguageFeatureFlag(bool isForFeature, int featurePriority, bool isForApp, int appPriority, bool isForOcr,
        bool isForTrad, bool isForAudioReader, bool isForSyllableDivision, bool enableTmpRtlForScriptLang,
        bool enableTmpRightAlignForScriptLang)
        : IsForFeature(isForFeature)
        , FeaturePriority(featurePriority)
        , IsForApp(isForApp)
        , AppPriority(appPriority)
        , IsForOcr(isForOcr)
        , IsForTrad(isForTrad)
        , IsForAudioReader(isForAudioReader)
        , IsForSyllableDivision(isForSyllableDivision)
        , EnableTmpRtlForScriptLang(enableTmpRtlForScriptLang)
        , EnableTmpRightAlignForScriptLang(enableTmpRightAlignForScriptLang)
    {
    }

    // Offered in the app's language lists, ordered by FeaturePriority.
    bool IsForFeature = false;
    int FeaturePriority = 0;
    // A UI language, ordered by AppPriority.
    bool IsForApp = false;
    int AppPriority = 0;
    // Recognised text in this language is accepted.
    bool IsForOcr = false;
    bool IsForTrad = false;
    bool IsForAudioReader = false;
    bool IsForSyllableDivision = false;
    // The result text is laid out right to left.
    bool EnableTmpRtlForScriptLang = false;
    // The result text is right-aligned.
    bool EnableTmpRightAlignForScriptLang = false;
};

}
