// The side pages in the whole app, run headless from a script: from the capture page's menu each side page is
// opened and closed, the contact link handed to the link opener, the UI switched to Japanese and back to English
// from the language page, and the menu shown whole in landscape. Screenshots of every page in portrait and
// landscape, in English, French and Japanese (build-test/screenshots/side-*.png); a few of their pixels checked.

#include "Support/AppRunFixture.h"
#include "Support/PagePhoto.h"
#include "Support/Screenshot.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Image/ImageDecoder.h"
#include "Platform/Links/MemoryLinkOpener.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Tools::Translation::LanguageManager;

constexpr const char* kMenu = "Screen_App_Menu/Column/Content/Entries/";
const std::string kOpenMenu = "tap Screen_Capture/TopMenu/MenuButton\nframes 5\nexpect-active Screen_App_Menu\n";
const std::string kLeaveMenu = "tap Screen_App_Menu/TopMenu/BackButton\nframes 3\nexpect-inactive Screen_App_Menu\n";

struct SidePagesRunTest : Tests::AppRunFixture {
    SidePagesRunTest()
    {
        environment["QUILBO_APP_MAIL_TO"] = "mailto:contact@example.org";
        environment["QUILBO_LINK_EN_TO_EXTERN_PRIVACY_POLICY"] = "https://example.org/en/privacy";
    }

    std::string PageJpeg() override { return Tests::PhotographedPage("Le chat dort.", 600, 400, 30); }

    static std::string Shot(const std::string& name)
    {
        return Tests::ScreenshotPath("side-" + name);
    }

    // From the capture page, opens every side page from the menu and closes it again, a screenshot of each, and
    // closes the menu.
    static std::string EveryPage(const std::string& prefix)
    {
        std::string script = kOpenMenu + "screenshot " + Shot(prefix + "-menu") + "\n";
        const std::pair<const char*, const char*> pages[] {
            { "TermsButton", "Screen_Terms_Of_Use" },
            { "PrivacyButton", "Screen_Privacy_Policy" },
            { "LegalNoticeButton", "Screen_Legal_Notice" },
            { "ContactButton", "Screen_Contact_Us" },
            { "DebugButton", "Screen_Debug" },
            { "LanguageButton", "Screen_Language" },
        };
        for (const auto& [button, page] : pages) {
            script += std::string("tap ") + kMenu + button + "\nframes 5\nexpect-active " + page + "\n"
                      "screenshot " + Shot(prefix + "-" + page) + "\n"
                      "tap " + page + "/TopMenu/BackButton\nframes 3\nexpect-inactive " + page + "\nexpect-active Screen_App_Menu\n";
        }
        return script + kLeaveMenu;
    }

    // From the capture page, chooses the UI language `cell` on the language page, and comes back.
    static std::string SwitchTo(const std::string& cell)
    {
        return kOpenMenu + "tap " + kMenu + "LanguageButton\nframes 5\n"
               "tap Screen_Language/Column/Content/Languages/Cell " + cell + "\nframes 3\n"
               "screenshot " + Shot("language-" + cell) + "\n"
               "tap Screen_Language/TopMenu/BackButton\nframes 3\n" + kLeaveMenu;
    }

    // The colour at a point of a screenshot, counted from its top left.
    static std::array<uint8_t, 3> PixelAt(const std::string& file, int x, int yFromTop)
    {
        auto image = Platform::ImageDecoder::DecodeFile(file, Platform::RowOrder::TopDown);
        EXPECT_TRUE(image) << file;
        if (!image)
            return {};
        const auto& shot = image.Value();
        const size_t at = (size_t(yFromTop) * size_t(shot.width) + size_t(x)) * 4;
        return { shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2] };
    }

    static std::string Text(const std::string& path)
    {
        auto* canvas = Engine::GameObject::Find("/Canvas");
        auto* object = canvas ? canvas->FindChild(path) : nullptr;
        auto* text = object ? object->GetComponent<Engine::TextElement>() : nullptr;
        return text ? text->text() : std::string();
    }

    static std::string Language() { return LanguageManager::instance ? LanguageManager::instance->currentLanguage : std::string(); }
};

}

TEST_F(SidePagesRunTest, EverySidePageOpensAndClosesFromTheMenuAndTheLanguagePageSwitchesTheUIAtOnce)
{
    const std::string landscape = "orientation landscape-left\nframes 10\n";
    const int status = RunApp({
        { "wait 1.5\n" + SwitchTo("English") + EveryPage("en-portrait") +
                // The contact link, centred in its text, goes to the mail composer.
                kOpenMenu + "tap " + kMenu + "ContactButton\nframes 5\ntap Screen_Contact_Us/Column/Content/Text\nframes 3\n"
                "tap Screen_Contact_Us/TopMenu/BackButton\nframes 3\n" + kLeaveMenu,
            [&] {
                EXPECT_EQ(Language(), "English");
                EXPECT_EQ(Text("Screen_App_Menu/Column/Content/Version").rfind("Version ", 0), 0u);
                // The run's link opener is the tests' double.
                auto& opener = dynamic_cast<Platform::MemoryLinkOpener&>(Platform::PlatformServices::LinkOpener());
                EXPECT_EQ(opener.opened, (std::vector<std::string> { "mailto:contact@example.org" }));
                // The top bar is dark, the page under it white.
                EXPECT_EQ(PixelAt(Shot("en-portrait-menu"), 270, 10), (std::array<uint8_t, 3> { 0x02, 0x11, 0x40 }));
                EXPECT_EQ(PixelAt(Shot("en-portrait-menu"), 530, 500), (std::array<uint8_t, 3> { 255, 255, 255 }));
            } },
        { SwitchTo("Japanese"),
            [&] {
                EXPECT_EQ(Language(), "Japanese");
                EXPECT_EQ(Text("Screen_App_Menu/TopMenu/Title"), "メニュー");
                EXPECT_EQ(Text("Screen_Capture/TopMenu/MenuButton/Caption"), "メニュー");
            } },
        { EveryPage("ja-portrait") + landscape + EveryPage("ja-landscape"),
            [&] {
                // In landscape the whole menu shows: its last entry lies above the bottom of the window.
                auto* last = Engine::UI::RectTransform::Of(Engine::GameObject::Find("/Canvas")->FindChild(std::string(kMenu) + "DebugButton"));
                ASSERT_TRUE(last);
                const auto area = last->rect();
                EXPECT_GT(last->TransformPoint({ area.xMin(), area.yMin() }).y, 0.0f);
            } },
        { SwitchTo("French") + EveryPage("fr-landscape") + "orientation portrait\nframes 10\n" + EveryPage("fr-portrait"),
            [&] { EXPECT_EQ(Language(), "French"); } },
        { SwitchTo("English") + landscape + EveryPage("en-landscape"),
            [&] {
                EXPECT_EQ(Language(), "English");
                EXPECT_EQ(Text("Screen_Capture/TopMenu/MenuButton/Caption"), "Menu");
                // The chosen cell is white on the dark page, as the reader sees it.
                EXPECT_EQ(PixelAt(Shot("language-English"), 500, 340), (std::array<uint8_t, 3> { 255, 255, 255 }));
            } },
    });
    EXPECT_EQ(status, 0);
}
