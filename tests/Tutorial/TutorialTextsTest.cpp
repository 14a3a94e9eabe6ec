// Every text the tutorial shows is a UI text with an entry in each UI language, and its bubbles keep the guide's
// green marks and their line breaks whatever the language.
#include "Tutorial/TutorialFixture.h"

#include <algorithm>

namespace Tests {
namespace {

class TutorialTexts : public TutorialFixture { };

TEST_F(TutorialTexts, EveryKeyHasAnEntryInEachUILanguage)
{
    const auto keys = TutorialManager::TextKeys();
    ASSERT_GT(keys.size(), 30u);
    for (const char* uiLanguage : { "English", "French", "Japanese" }) {
        UseLanguage(uiLanguage);
        ASSERT_TRUE(language->textTable);
        for (const auto& key : keys) {
            EXPECT_EQ(key.find('\n'), std::string::npos) << key;
            auto found = language->textTable->find(key);
            ASSERT_NE(found, language->textTable->end()) << uiLanguage << ": " << key;
            if (key.find("<color=#7EF4B5>") != std::string::npos) {
                EXPECT_NE(found->second.find("<color=#7EF4B5>"), std::string::npos) << uiLanguage << ": " << key;
            }
        }
    }
}

TEST_F(TutorialTexts, ABodyKeepsItsLineBreaksAndTranslatesEachLine)
{
    UseLanguage("French");
    const auto& welcome = TutorialManager::TextsOf(TutorialState::WelcomeMessage);
    EXPECT_EQ(TutorialManager::BubbleText(welcome.body, nullptr),
        "Je suis <color=#7EF4B5>Ozmund</color>, je vais te guider dans l'application.\nTu peux partir à tout moment.\n"
        "Touche l'écran pour continuer.");
    EXPECT_EQ(TutorialManager::BubbleText("", nullptr), "");
    // The download body keeps its two spaces after "can".
    EXPECT_NE(std::string(TutorialManager::TextsOf(TutorialState::DownloadResults).body).find("can  <color"), std::string::npos);
}

}
}
