#pragma once
// The state of one result page (portrait or landscape), owned by its ScreenResultatManager. The portrait /
// landscape switch copies it to the other page. Texts are outside text as it came (never escaped, in logical order);
// the builders escape it when they make rich text of it.

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Stores {

class ScreenVars {
public:
    // The text shown: the recognised text, or its translation while the translation is shown.
    std::string detectedText;
    std::string detectedTextLanguageCode = "en";
    std::string translatedText;
    // The source and target codes of the last translation started; emptied when a new text arrives.
    std::string usedSourceLanguage;
    std::string usedTargetLanguage;
    // The untranslated text, kept while a translation is shown.
    std::string baseText;
    // The shown text split at every single space, numbered from 0.
    std::vector<std::string> words;
    // Carried to the other page by the switch; nothing else reads them.
    std::vector<std::string> spokenWords;
    std::string speakerUID;
    std::string targetLangCode;
    bool isTranslationEnabled = false;
    bool hasStartedSpeaking = false;
    // Running font size and letter spacing of the pinch, from the text element when the page is created.
    float fontSizeParam = 0;
    float letterSpacingParam = 0;
    // Set on the page a switch shows, so that showing it does not translate again.
    bool disableAutoTranslateOnScreen = false;
    // The speech of the shown text has been synthesised; a new text clears it so that it is synthesised afresh.
    bool speechGenerated = false;
};

}
