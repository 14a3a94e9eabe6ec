// The UI-language page: one cell per UI language in its own name, only the current language's cell on and drawn
// as chosen, the UI switched at once by a cell, and the list rebuilt after the missing-font popup's wait.

#include "SidePages/SidePagesFixture.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"

#include <gtest/gtest.h>

namespace {

// The cells are direct children of this object, each named "Cell " plus the language's Name, so
// kList + "/Cell Japanese" reaches one of them.
constexpr const char* kList = "Screen_Language/Column/Content/Languages";

// Frame and mark swap roles: a chosen cell has a white frame and a coloured mark, any other a
// frame in this colour and a white mark.
const Engine::Color kDark = Engine::Color::FromBytes(0x02, 0x11, 0x40);
const Engine::Color kChosenMark = Engine::Color::FromBytes(0x0F, 0x33, 0x7C);
// Differs from kChosenMark in the green byte alone, 0x29 against 0x33.
const Engine::Color kChosenLabel = Engine::Color::FromBytes(0x0F, 0x29, 0x7C);

struct LanguagePageTest : Tests::SidePagesFixture {
    // A failed ASSERT in here returns from this helper only; the calling test carries on.
    void OpenLanguagePage()
    {
        OpenMenu();
        Tap("Screen_App_Menu/Column/Content/Entries/LanguageButton");
        ASSERT_TRUE(On("Screen_Language"));
    }

    Engine::GameObject* Cells() const { return Find(kList); }
    // Takes the language's Name, such as "Japanese", not the label's own-language text.
    Engine::GameObject* Cell(const std::string& name) const { return Find(std::string(kList) + "/Cell " + name); }

    // On, and drawn as chosen; or off, and drawn as not chosen. The page draws a chosen mark in #0F337C, the cell
    // itself, when tapped, in the label's #0F297C.
    void ExpectChosen(const std::string& name, bool chosen, Engine::Color chosenMark = kChosenMark) const
    {
        SCOPED_TRACE(name);
        auto* cell = Cell(name);
        // Returns before the lookups below would go through a null cell.
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->GetComponent<Engine::UI::Toggle>()->isOn(), chosen);
        EXPECT_EQ(cell->FindChild("Frame")->GetComponent<Engine::UI::Image>()->color(), chosen ? Engine::Color::white() : kDark);
        EXPECT_EQ(cell->FindChild("Frame/Mark")->GetComponent<Engine::UI::Image>()->color(), chosen ? chosenMark : Engine::Color::white());
        EXPECT_EQ(cell->FindChild("Label")->GetComponent<Engine::TextElement>()->color(), chosen ? kChosenLabel : Engine::Color::white());
    }
};

}

TEST_F(LanguagePageTest, WithTheUIInEnglishOnlyTheEnglishCellIsOnAndEveryLabelIsInItsOwnLanguage)
{
    language->SwitchTranslationTo("English");
    OpenLanguagePage();
    const auto& languages = Corvane::Scripts::Tools::Language::QuilboLanguage::availableAppLanguages;
    // Must hold before the loop, which uses the table's indices to fetch children; the cells stand
    // in the table's order.
    ASSERT_EQ(Cells()->childCount(), languages.size());
    for (size_t i = 0; i < languages.size(); ++i) {
        auto* cell = Cells()->GetChild(i);
        EXPECT_EQ(cell->name(), "Cell " + languages[i].Name);
        EXPECT_EQ(cell->FindChild("Label")->GetComponent<Engine::TextElement>()->text(), languages[i].TargetName);
        ExpectChosen(languages[i].Name, languages[i].Name == "English");
    }
    // The loop compares labels with the table itself, so a wrong name there would pass; these
    // literals pin two of them independently.
    EXPECT_EQ(Cell("French")->FindChild("Label")->GetComponent<Engine::TextElement>()->text(), "Français");
    EXPECT_EQ(Cell("Japanese")->FindChild("Label")->GetComponent<Engine::TextElement>()->text(), "日本語");
}

TEST_F(LanguagePageTest, ACellSwitchesTheUIAtOnceSavesTheChoiceAndShowingThePageAgainBuildsNoSecondList)
{
    language->SwitchTranslationTo("English");
    OpenLanguagePage();
    // Counted before the switch and compared after the page is shown again, where a list appended
    // to the first would give a larger number.
    const size_t cells = Cells()->childCount();
    Tap(std::string(kList) + "/Cell Japanese");
    EXPECT_EQ(language->currentLanguage, "Japanese");
    EXPECT_EQ(store->GetStringAppDataValueFromKey("language"), "Japanese");
    EXPECT_EQ(TextAt("Screen_Language/TopMenu/Title")->text(), "言語");
    // Just after the tap the mark has the label's colour; once the page has been left and
    // reopened, the same check below expects kChosenMark.
    ExpectChosen("Japanese", true, kChosenLabel);
    ExpectChosen("English", false);
    // The Japanese label keeps its name whatever the UI language.
    EXPECT_EQ(Cell("English")->FindChild("Label")->GetComponent<Engine::TextElement>()->text(), "English");

    Tap("Screen_Language/TopMenu/BackButton");
    // The menu's title changed too, so the switch reaches beyond the page where it was made.
    EXPECT_EQ(TextAt("Screen_App_Menu/TopMenu/Title")->text(), "メニュー");
    Tap("Screen_App_Menu/Column/Content/Entries/LanguageButton");
    driver->Step();
    EXPECT_EQ(Cells()->childCount(), cells);
    ExpectChosen("Japanese", true);
    Tap(std::string(kList) + "/Cell English");
    EXPECT_EQ(language->currentLanguage, "English");
    EXPECT_EQ(TextAt("Screen_Language/TopMenu/Title")->text(), "Language");
}

TEST_F(LanguagePageTest, AfterTheMissingFontPopupsWaitTheListShowsTheLanguageNowInUse)
{
    language->SwitchTranslationTo("English");
    OpenLanguagePage();
    auto* popup = Find("Popup_Missing_Font");
    popup->SetActive(true);
    // The returned handle is dropped on purpose: the driver's steps advance the coroutine, which
    // holds the switch back while the popup is active.
    static_cast<void>(language->StartCoroutine(language->WaitForFontPopupAndSwitchTranslation("French")));
    driver->Step(3);
    ExpectChosen("English", true);
    popup->SetActive(false);
    driver->Step(2);
    EXPECT_EQ(language->currentLanguage, "French");
    // No cell was tapped here, so the mark is expected in kChosenMark, the default.
    ExpectChosen("French", true);
    ExpectChosen("English", false);
}
