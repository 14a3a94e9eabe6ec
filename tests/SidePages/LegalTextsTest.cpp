// The terms and the privacy policy as shipped and as shown: each UI language's file holds every link of its page,
// in the part that follows it, and the pages show the UI language's text, or a message when it is missing.

#include "SidePages/SidePagesFixture.h"

#include "Platform/Folders/TemporaryFolders.h"
#include "Scripts/Screens/PackagedText.h"
#include "Scripts/Screens/PrivacyPolicyManager.h"
#include "Scripts/Screens/TermsAndConditionsManager.h"

#include <gtest/gtest.h>

namespace {

using Corvane::Scripts::Screens::PackagedText;

// The closing bracket makes the search match a whole identifier: Tag("POL") gives "<link=POL>",
// which is not found in "<link=POL-FR>". No quotes are added, so any that belong to an identifier
// must already be in it.
std::string Tag(const std::string& id) { return "<link=" + id + ">"; }

// Adds nothing to the fixture but a suite name; the PackagedTextTest cases need no pages and use
// plain TEST.
struct LegalTextsTest : Tests::SidePagesFixture { };

}

TEST(PackagedTextTest, PartsAreCutAtLinesOfTwoPercentSignsOnly)
{
    EXPECT_EQ(PackagedText::Parts("a\nb"), (std::vector<std::string> { "a\nb" }));
    // Separators may end in LF or CRLF. The line break before each one goes with it, as do the
    // trailing ones of the last part, so "b\r\n" gives "b" and "c\n\n" gives "c".
    EXPECT_EQ(PackagedText::Parts("a\n%%\nb\r\n%%\r\nc\n\n"), (std::vector<std::string> { "a", "b", "c" }));
    // Signs inside a line, or after a leading space, cut nothing; only the final line break is
    // dropped.
    EXPECT_EQ(PackagedText::Parts("50%% off\n %%\n"), (std::vector<std::string> { "50%% off\n %%" }));
    // A name that is no known language gives the English file, so its characters never become part
    // of the path.
    EXPECT_EQ(PackagedText::PathOf("Terms", "../../etc/passwd"), "Terms/English.txt");
}

TEST(PackagedTextTest, EachLanguagesTermsAndPolicyHoldEveryLinkInThePartThatFollowsIt)
{
    using Corvane::Scripts::Screens::TermsAndConditionsManager;
    for (const char* language : { "English", "French", "Japanese" }) {
        SCOPED_TRACE(language);
        auto terms = PackagedText::Read("Terms", language);
        ASSERT_TRUE(terms);
        const auto parts = PackagedText::Parts(*terms);
        // Guards the indices 0 to 2 used below.
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_NE(parts[0].find(Tag(TermsAndConditionsManager::kMailLink)), std::string::npos);
        for (const char* id : { TermsAndConditionsManager::kMediationLink, TermsAndConditionsManager::kPolicyFrLink, TermsAndConditionsManager::kPolicyEnLink })
            EXPECT_NE(parts[1].find(Tag(id)), std::string::npos) << id;
        for (const char* id : { TermsAndConditionsManager::kTermsEnLink, TermsAndConditionsManager::kTermsFrLink })
            EXPECT_NE(parts[2].find(Tag(id)), std::string::npos) << id;
        // The policy is searched whole, without being cut into parts.
        auto policy = PackagedText::Read("Privacy", language);
        ASSERT_TRUE(policy);
        for (const char* id : { TermsAndConditionsManager::kPolicyFrLink, TermsAndConditionsManager::kPolicyEnLink })
            EXPECT_NE(policy->find(Tag(id)), std::string::npos) << id;
    }
}

TEST_F(LegalTextsTest, ThePagesShowTheUILanguagesTextsAndAMessageWhenAFileIsMissing)
{
    // The titles end in a line break so that starts_with checks the entire first line, not just
    // its beginning.
    struct Case {
        const char* language;
        const char* terms;
        const char* policy;
    };
    for (const Case& c : { Case { "French", "Conditions d'utilisation\n", "Politique de confidentialité\n" },
             Case { "English", "Terms of use\n", "Privacy policy\n" }, Case { "Japanese", "利用規約\n", "プライバシーポリシー\n" } }) {
        SCOPED_TRACE(c.language);
        language->SwitchTranslationTo(c.language);
        // Goes back through the capture page, so it does not matter that the previous round ended
        // on the privacy page.
        OpenMenu();
        Tap("Screen_App_Menu/Column/Content/Entries/TermsButton");
        EXPECT_TRUE(TextAt("Screen_Terms_Of_Use/Column/Content/SecondPart")->text().starts_with(c.terms));
        Tap("Screen_Terms_Of_Use/TopMenu/BackButton");
        Tap("Screen_App_Menu/Column/Content/Entries/PrivacyButton");
        EXPECT_TRUE(TextAt("Screen_Privacy_Policy/Column/Content/Text")->text().starts_with(c.policy));
    }

    language->SwitchTranslationTo("English");
    auto empty = std::make_unique<Platform::TemporaryFolders>("side-pages");
    // Nothing creates this folder, so no text can be read from it. It is set before the move
    // below, which leaves the pointer null.
    empty->SetResourcesFolder(empty->DataFolder() / "none");
    // Both pages have already shown their texts in the loop, so the messages expected below also
    // require the files to be read anew at each opening.
    Platform::PlatformServices::SetFolders(std::move(empty));
    OpenMenu();
    Tap("Screen_App_Menu/Column/Content/Entries/TermsButton");
    EXPECT_EQ(TextAt("Screen_Terms_Of_Use/Column/Content/SecondPart")->text(), Corvane::Scripts::Screens::TermsAndConditionsManager::kUnreadableMessage);
    // The message stands alone: the element for the following part is hidden instead of keeping
    // its earlier text.
    EXPECT_FALSE(On("Screen_Terms_Of_Use/Column/Content/ThirdPart"));
    Tap("Screen_Terms_Of_Use/TopMenu/BackButton");
    Tap("Screen_App_Menu/Column/Content/Entries/PrivacyButton");
    EXPECT_EQ(TextAt("Screen_Privacy_Policy/Column/Content/Text")->text(), Corvane::Scripts::Screens::PrivacyPolicyManager::kUnreadableMessage);
}
