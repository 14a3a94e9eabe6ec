// The app as a new reader meets it, whole, headless against the local services: from a fresh data folder, every
// page of the router and every button on it, one step at a time. After each step the expected page is the one in
// use and nothing was logged at error level that the step did not ask for; at the end every button that was on
// screen has been tapped, or is named with the run test that covers it. One picture per step in the run's UI
// language and shape: build-test/screenshots/tour-LANGUAGE-STEP.png.

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Button.h"
#include "Scripts/Managers/AppManager.h"
#include "Support/AppRunFixture.h"
#include "Support/LogCapture.h"
#include "Support/PagePhoto.h"
#include "Import/ImportFixtures.h"
#include "Support/AiFakeServices.h"
#include "Support/WhenTrue.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Screens/TutorialManager.h"
#include "Scripts/Tools/CloudService/AI/ApiSender.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Language/ResultTranslationManager.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Tour/ScreenReview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Managers::AppManager;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Screens::ScreenResultatManager;
using Corvane::Scripts::Screens::TutorialManager;
using Corvane::Scripts::Screens::TutorialState;
using Corvane::Scripts::Tools::Translation::LanguageManager;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;

const char* const kPasted = "Le chat dort sur le tapis. Le chien mange dans le jardin avec les enfants.";

const char* const kArabic = "نص حكيم له سر قاطع وذو شأن عظيم مكتوب على ثوب أخضر ومغلف بجلد أزرق";

ScreenResultatManager* Page() { return ResultPageInUse::Get(); }

// Markers for what takes real time on the result page in use.
void WatchTheResultPage(const std::string& page)
{
    Tests::Watch("ReadingAloud" + page, [] { return Speaker::IsPlaying(); });
    Tests::Watch("TranslationShown" + page, [] {
        auto* page = Page();
        return page && page->screenVars->isTranslationEnabled && page->translationManager
            && !page->translationManager->isTranslationPending();
    });
    Tests::Watch("Simplified" + page, [] {
        auto* page = Page();
        return page && page->apiSender && page->apiSender->isEnhanced;
    });
}

struct UiLanguage {
    const char* name;
    const char* code;
};

// Names the case in the test list by its language alone.
void PrintTo(const UiLanguage& language, std::ostream* out) { *out << language.code; }

struct TourRunTest : Tests::AppRunFixture, testing::WithParamInterface<UiLanguage> {
    TourRunTest()
    {
        amazonStandIns = true;
        contentFolder = fs::path(QUILBO_BINARY_DIR) / "font-bundles";
        language = GetParam().name;
        code = GetParam().code;
    }
    // Out of focus enough for the quality warning, still read (as the confidence run test measured it).
    std::string PageJpeg() override
    {
        return Tests::PhotographedPage(Tests::kPrintedFrenchPage, 1400, 1000, 30, Tests::PageShot { 18, 4, 165, 250 });
    }

    // One step of the tour: what the reader does, the page then in use, the errors the step itself causes.
    struct Step {
        std::string name;
        std::string script;
        std::string page;
        std::vector<std::string> expectedErrors = {};
        std::function<void()> check = nullptr;
    };

    std::string language;
    std::string code;

    std::string Shot(const std::string& step) const
    {
        fs::create_directories(fs::path(QUILBO_BINARY_DIR) / "screenshots");
        return (fs::path(QUILBO_BINARY_DIR) / "screenshots" / ("tour-" + code + "-" + step + ".png")).string();
    }

    inline static const std::string kEntries = "Screen_App_Menu/Column/Content/Entries/";

    static TutorialManager* Tutorial()
    {
        auto* overlay = Engine::GameObject::Find("Canvas/Tutorial_Overlay");
        return overlay ? overlay->GetComponent<TutorialManager>() : nullptr;
    }

    // From the open menu, every entry but the tutorial: each side page and its buttons, the UI switched to each
    // other language on the language page and back, every tip of what's new, the rate message, the share sheet;
    // the menu open again at the end. `prefix` names the steps of one window shape.
    std::vector<Step> MenuWalk(const std::string& prefix) const
    {
        const auto open = [](const char* entry) { return "tap " + kEntries + entry + "\nframes 4\n"; };
        const auto back = [](const char* page) {
            return std::string("tap ") + page + "/TopMenu/BackButton\nframes 3\nexpect-active Screen_App_Menu\n";
        };
        const auto choose = [](const std::string& cell) {
            return "tap Screen_Language/Column/Content/Languages/Cell " + cell + "\nframes 3\n";
        };
        const auto inUse = [](const std::string& cell) {
            return [cell] { EXPECT_EQ(LanguageManager::instance->currentLanguage, cell); };
        };
        const std::string next = "tap Screen_New_Features/Tips/NextPageButton\nframes 4\n";
        std::vector<Step> walk {
            { prefix + "terms", open("TermsButton"), "Screen_Terms_Of_Use" },
            { prefix + "privacy", back("Screen_Terms_Of_Use") + open("PrivacyButton"), "Screen_Privacy_Policy" },
            { prefix + "legal-notice", back("Screen_Privacy_Policy") + open("LegalNoticeButton"), "Screen_Legal_Notice" },
            { prefix + "contact", back("Screen_Legal_Notice") + open("ContactButton"), "Screen_Contact_Us" },
            { prefix + "contact-link", "tap Screen_Contact_Us/Column/Content/Text\nframes 3\n", "Screen_Contact_Us" },
            { prefix + "debug", back("Screen_Contact_Us") + open("DebugButton"), "Screen_Debug" },
            { prefix + "debug-providers", "tap Screen_Debug/Column/Content/GoogleButton/Button\nframes 2\n"
                                          "tap Screen_Debug/Column/Content/AwsButton/Button\nframes 2\n",
                "Screen_Debug" },
            // The developer overlay's switch, on and off again so the result pages stay as a reader sees them.
            { prefix + "debug-overlay", "tap Screen_Debug/Column/Content/ConfidenceDebugSwitch/Switch\nframes 2\n"
                                        "tap Screen_Debug/Column/Content/ConfidenceDebugSwitch/Switch\nframes 2\n",
                "Screen_Debug" },
            { prefix + "language", back("Screen_Debug") + open("LanguageButton"), "Screen_Language" },
        };
        for (const char* other : { "English", "French", "Japanese" })
            if (other != language)
                walk.push_back({ prefix + "language-" + other, choose(other), "Screen_Language", {}, inUse(other) });
        for (Step step : std::initializer_list<Step> {
                 { prefix + "language-back", choose(language), "Screen_Language", {}, inUse(language) },
                 { prefix + "whats-new-1", back("Screen_Language") + open("NewFeaturesButton"), "Screen_New_Features" },
                 { prefix + "whats-new-2", next, "Screen_New_Features" },
                 { prefix + "whats-new-3", next, "Screen_New_Features" },
                 { prefix + "whats-new-closed", next, "Screen_App_Menu" },
                 { prefix + "rate", open("RateButton") + "expect-active StoreUnavailable\n", "Screen_App_Menu" },
                 { prefix + "share", "tap StoreUnavailable/Panel/OK\nframes 3\nexpect-inactive StoreUnavailable\n" + open("ShareButton"),
                     "Screen_App_Menu" },
             })
            walk.push_back(std::move(step));
        return walk;
    }

    // A switch turned and turned back: the reader's setting is what it was.
    static std::string TwiceTapped(const std::string& path)
    {
        return "tap " + path + "\nframes 2\ntap " + path + "\nframes 2\n";
    }

    // The settings popup's display tab at `panel`: both gradients (red last, as the result page leaves it) and
    // each switch there and back.
    static std::string DisplayControls(const std::string& panel)
    {
        const std::string content = panel + "Scroll/Content/";
        return "tap " + content + "PinkGradientButton\nframes 2\ntap " + content + "RedGradientButton\nframes 2\n" +
               TwiceTapped(content + "ExportBackgroundSwitch/Switch") + TwiceTapped(content + "SaveImageSwitch/Switch");
    }

    // A tap on the export message's panel leaves it open.
    static std::string KeptByThePanel(const std::string& page)
    {
        return "tap " + page + "PopupDownloadComplete/Panel\nframes 2\nexpect-active " + page + "PopupDownloadComplete\n";
    }

    // The buttons a finger could use now, as script paths.
    static std::set<std::string> ButtonsOnScreen()
    {
        std::set<std::string> out;
        auto* canvas = Engine::GameObject::Find("Canvas");
        if (!canvas)
            return out;
        for (auto* button : canvas->GetComponentsInChildren<Engine::UI::Button>()) {
            if (!button->IsInteractable())
                continue;
            std::string path = button->gameObject()->GetPath();
            out.insert(path.substr(path.find('/') + 1));
        }
        return out;
    }

    static std::set<std::string> Tapped(const std::string& script)
    {
        std::set<std::string> out;
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("tap ", 0) == 0 && !std::isdigit(static_cast<unsigned char>(line[4])))
                out.insert(line.substr(4));
        return out;
    }

    std::vector<Segment> Segments(const std::vector<Step>& steps)
    {
        std::vector<Segment> segments;
        for (const Step& step : steps) {
            for (const auto& path : Tapped(step.script))
                tapped.insert(path);
            segments.push_back({ step.script + "frames 2\nscreenshot " + Shot(step.name) + "\n", [this, step] {
                                    SCOPED_TRACE(step.name);
                                    auto* shown = Engine::GameObject::Find("Canvas/" + step.page);
                                    EXPECT_TRUE(shown && shown->activeInHierarchy()) << step.page;
                                    for (const auto& line : log.ErrorsSince(seenLines)) {
                                        bool expected = false;
                                        for (const auto& fragment : step.expectedErrors)
                                            expected |= line.find(fragment) != std::string::npos;
                                        EXPECT_TRUE(expected) << line;
                                    }
                                    seenLines = log.Lines().size();
                                    for (const auto& path : ButtonsOnScreen())
                                        seen.insert(path);
                                    Review(step.name);
                                    if (step.check)
                                        step.check();
                                } });
        }
        return segments;
    }

    // The screen after a step against the house's sizes and the UI language's texts; each finding is told once,
    // at the first step that shows it.
    void Review(const std::string& step)
    {
        const std::string uiLanguage = LanguageManager::instance ? LanguageManager::instance->currentLanguage : "";
        if (!tables.count(uiLanguage))
            tables[uiLanguage] = Tests::ScreenReview::UiTexts(uiLanguage);
        if (!tables.count("English"))
            tables["English"] = Tests::ScreenReview::UiTexts("English");
        std::vector<std::string> findings = Tests::ScreenReview::SmallTexts(kReaderTexts);
        for (auto& finding : Tests::ScreenReview::SmallButtons(kSmallButtonsAllowed))
            findings.push_back(std::move(finding));
        for (auto& finding : Tests::ScreenReview::UntranslatedTexts(tables[uiLanguage], tables["English"], kOwnNames))
            findings.push_back(std::move(finding));
        for (const auto& finding : findings)
            if (reported.insert(finding).second)
                ADD_FAILURE() << "after " << step << " in " << uiLanguage << ": " << finding;
    }

    void ExpectEveryButtonTapped(const std::set<std::string>& coveredElsewhere)
    {
        for (const auto& path : seen)
            EXPECT_TRUE(tapped.count(path) || coveredElsewhere.count(path)) << "never tapped: " << path;
    }

    void TearDown() override
    {
        AppManager::SetSystemLanguageQuery(nullptr);
        ai.Stop();
        AppRunFixture::TearDown();
    }

    Tests::AiFakeServices ai;
    Tests::LogCapture log;
    size_t seenLines = 0;
    std::set<std::string> seen;
    std::set<std::string> tapped;
    std::map<std::string, std::map<std::string, std::string>> tables;
    std::set<std::string> reported;
    // The reader's own text keeps the reader's size, however small they set it.
    inline static const std::set<std::string> kReaderTexts { "Screen_Resultat/ReaderView/DetectedText",
        "Screen_Resultat_Landscape/ReaderView/DetectedText" };
    inline static const std::set<std::string> kSmallButtonsAllowed {};
    // The language page names each language in that language, so that a reader finds theirs in any interface.
    inline static const std::set<std::string> kOwnNames { "Screen_Language/Column/Content/Languages" };
};

}


// A reader on a machine without a camera: the three first-run pages, the capture page and its popups, a pasted text
// on the result page and every button of it, in portrait then landscape, the back key home and out.
TEST_P(TourRunTest, WithoutACameraFromTheFirstStartThroughAPastedTextToQuitting)
{
    preferencesFile = folders.Root() / "data" / "preferences.db";
    fs::create_directories(preferencesFile.parent_path());
    environment["QUILBO_CAMERA_IMAGE_PATH"] = "";
    ai.Start();
    for (const auto& [key, value] : ai.Environment(600))
        environment[key] = value;
    AppManager::SetSystemLanguageQuery([this] { return code; });
    const std::string tip = "tap First_Connection_Screen/Tips/NextTipButton\nframes 3\n";
    const std::string result = "Screen_Resultat/";
    const std::string settings = result + "PopupSettings/Panel/";
    const std::string wide = "Screen_Resultat_Landscape/";
    std::vector<Step> steps {
        { "first-run-1", "wait 1\nexpect-active First_Connection_Screen\n", "Screen_Capture" },
        { "first-run-2", tip + "expect-active First_Connection_Screen\n", "Screen_Capture" },
        { "first-run-3", tip + "expect-active First_Connection_Screen\n", "Screen_Capture" },
        // The last tip opens the guided tutorial over the capture page; this reader leaves it at once.
        { "tutorial", tip + "wait 1.5\nexpect-inactive First_Connection_Screen\nexpect-active Tutorial_Overlay\n",
            "Screen_Capture" },
        // Nothing over the capture page: paste and import need no camera.
        { "capture", "tap Tutorial_Overlay/LeaveTutorialButton\nframes 2\nexpect-inactive Tutorial_Overlay\n"
                     "expect-inactive Screen_Capture/CameraNoAccess\n",
            "Screen_Capture" },
        { "camera-missing", "tap Screen_Capture/BottomMenu/PhotoButton\nframes 2\nexpect-active Screen_Capture/CameraNoAccess\n",
            "Screen_Capture" },
        { "camera-closed", "tap Screen_Capture/CameraNoAccess/Panel/Quiet\nframes 2\nexpect-inactive Screen_Capture/CameraNoAccess\n"
                           "tap Screen_Capture/BottomMenu/PhotoButton\nframes 2\ntap Screen_Capture/CameraNoAccess/Panel/Primary\n"
                           "frames 2\nexpect-inactive Screen_Capture/CameraNoAccess\nexpect-inactive Screen_Edit_Image\n",
            "Screen_Capture" },
        { "handwriting", "tap Screen_Capture/TopMenu/HandWritingInfo\nframes 2\nexpect-active Screen_Capture/HandWritingInformation\n",
            "Screen_Capture" },
        { "handwriting-closed", "tap Screen_Capture/HandWritingInformation/Panel/Primary\nframes 2\n"
                                "expect-inactive Screen_Capture/HandWritingInformation\n"
                                "tap Screen_Capture/TopMenu/HandWriting\nframes 2\ntap Screen_Capture/TopMenu/HandWriting\nframes 2\n",
            "Screen_Capture" },
        { "capture-settings", "tap Screen_Capture/TopMenu/SettingsButton\nframes 3\nexpect-active Screen_Capture/PopupSettings\n",
            "Screen_Capture" },
        { "capture-settings-closed", DisplayControls("Screen_Capture/PopupSettings/Panel/") +
                                     "tap Screen_Capture/PopupSettings/Panel/Tabs/LanguageTab\nframes 2\n"
                                     "tap Screen_Capture/PopupSettings/Panel/Tabs/SpeechTab\nframes 2\n"
                                     "tap Screen_Capture/PopupSettings/Panel/Tabs/DisplayTab\nframes 2\n"
                                     "tap Screen_Capture/PopupSettings/Panel/Tabs/CloseButton\nframes 3\n"
                                     "expect-inactive Screen_Capture/PopupSettings\n",
            "Screen_Capture" },
        { "pickers-cancelled", "pick cancel\ntap Screen_Capture/BottomMenu/GalleryButton\nframes 3\n"
                               "pick cancel\ntap Screen_Capture/BottomMenu/FileButton\nframes 3\n",
            "Screen_Capture" },
        { "result", PasteScript(kPasted), "Screen_Resultat", {}, [] { WatchTheResultPage(""); } },
        { "settings-display", "tap " + result + "BottomMenu/SettingsButton\nframes 3\nexpect-active " + result + "PopupSettings\n"
                              "tap " + settings + "Scroll/Content/PinkGradientButton\ntap " + settings + "Scroll/Content/RedGradientButton\n"
                              "tap " + settings + "Scroll/Content/ExportBackgroundSwitch/Switch\n"
                              "tap " + settings + "Scroll/Content/SaveImageSwitch/Switch\nframes 2\n",
            "Screen_Resultat" },
        { "settings-language", "tap " + settings + "Tabs/LanguageTab\nframes 2\n"
                               + TwiceTapped(settings + "LanguageScroll/Content/AutoTranslateSwitch/Switch"),
            "Screen_Resultat" },
        { "settings-speech", "tap " + settings + "Tabs/SpeechTab\nframes 2\n"
                             + TwiceTapped(settings + "SpeechScroll/Content/AutoSpeakSwitch/Switch"),
            "Screen_Resultat" },
        { "settings-closed", "tap " + settings + "Tabs/DisplayTab\nframes 2\ntap " + settings + "Tabs/CloseButton\nframes 2\n"
                             "expect-inactive " + result + "PopupSettings\n",
            "Screen_Resultat" },
        { "reading-aloud", "tap " + result + "BottomMenu/SpeechButton\nwait-until-active 120 ReadingAloud\nframes 10\n",
            "Screen_Resultat" },
        { "reading-paused", "tap " + result + "BottomMenu/PauseButton\nframes 3\nexpect-active " + result + "BottomMenu/SpeechButton\n",
            "Screen_Resultat", {}, [] { EXPECT_FALSE(Speaker::IsPlaying()); } },
        { "translated", "tap " + result + "BottomMenu/TranslateButton\nwait-until-active 60 TranslationShown\nframes 3\n",
            "Screen_Resultat", {}, [] { EXPECT_NE(Page()->screenVars->detectedText, kPasted); } },
        { "translated-back", "tap " + result + "BottomMenu/TranslateButton\nframes 5\n", "Screen_Resultat", {},
            [] { EXPECT_EQ(Page()->screenVars->detectedText, kPasted); } },
        { "simplified", "tap " + result + "BottomMenu/SimplifyButton\nwait-until-active 20 Simplified\nframes 3\n", "Screen_Resultat", {},
            [] { EXPECT_EQ(Page()->screenVars->detectedText, std::string("Simple: ") + kPasted); } },
        { "simplified-back", "tap " + result + "BottomMenu/SimplifyButton\nframes 3\n", "Screen_Resultat", {},
            [] { EXPECT_EQ(Page()->screenVars->detectedText, kPasted); } },
        { "gestures", "pinch 270 400 1.5\nframes 10\npress-word " + result + "ReaderView/DetectedText 3 1.2\nframes 3\n"
                      "double-tap-word " + result + "ReaderView/DetectedText 5\nframes 3\n",
            "Screen_Resultat" },
        { "exported", "tap " + result + "BottomMenu/ExportButton\nwait-until-active 2 Screen_Capture_Loading\nwait 10\n"
                      "expect-inactive Screen_Capture_Loading\nexpect-active " + result + "PopupDownloadComplete\n",
            "Screen_Resultat" },
        { "export-closed", KeptByThePanel(result) + "tap " + result + "PopupDownloadComplete/Panel/OpenDownloadsButton\nframes 3\n"
                           "expect-inactive " + result + "PopupDownloadComplete\ntap " + result + "TopMenu/ShareButton\n"
                           "wait-until-active 2 Screen_Capture_Loading\nwait 10\nexpect-inactive Screen_Capture_Loading\n"
                           "expect-inactive " + result + "PopupDownloadComplete\n",
            "Screen_Resultat" },
        // The turn button turns the window; the page follows its shape.
        { "landscape", "tap " + result + "BottomMenu/TurnButton\nframes 5\nexpect-inactive " + wide + "PopupDownloadComplete\n", "Screen_Resultat_Landscape", {},
            [] {
                EXPECT_GT(Engine::Screen::width(), Engine::Screen::height());
                WatchTheResultPage("Wide");
            } },
        { "landscape-settings", "tap " + wide + "BottomMenu/SettingsButton\nframes 3\nexpect-active " + wide + "PopupSettings\n",
            "Screen_Resultat_Landscape" },
        { "landscape-reading", DisplayControls(wide + "PopupSettings/Panel/") +
                               "tap " + wide + "PopupSettings/Panel/Tabs/LanguageTab\nframes 2\n" +
                               TwiceTapped(wide + "PopupSettings/Panel/LanguageScroll/Content/AutoTranslateSwitch/Switch") +
                               "tap " + wide + "PopupSettings/Panel/Tabs/SpeechTab\nframes 2\n" +
                               TwiceTapped(wide + "PopupSettings/Panel/SpeechScroll/Content/AutoSpeakSwitch/Switch") +
                               "tap " + wide + "PopupSettings/Panel/Tabs/DisplayTab\nframes 2\n"
                               "tap " + wide + "PopupSettings/Panel/Tabs/CloseButton\nframes 2\n"
                               "tap " + wide + "BottomMenu/SpeechButton\nwait-until-active 120 ReadingAloudWide\nframes 10\n"
                               "tap " + wide + "BottomMenu/PauseButton\nframes 3\n"
                               "tap " + wide + "BottomMenu/TranslateButton\nframes 5\n",
            "Screen_Resultat_Landscape" },
        { "landscape-simplified", "tap " + wide + "BottomMenu/TranslateButton\nframes 5\n"
                                  "tap " + wide + "BottomMenu/SimplifyButton\nwait-until-active 20 SimplifiedWide\nframes 3\n",
            "Screen_Resultat_Landscape" },
        { "landscape-exported", "tap " + wide + "BottomMenu/SimplifyButton\nframes 3\n"
                                "tap " + wide + "BottomMenu/ExportButton\nwait-until-active 2 Screen_Capture_Loading\nwait 10\n"
                                "expect-inactive Screen_Capture_Loading\nexpect-active " + wide + "PopupDownloadComplete\n",
            "Screen_Resultat_Landscape" },
        { "landscape-shared", KeptByThePanel(wide) + "tap " + wide + "PopupDownloadComplete/Panel/OpenDownloadsButton\nframes 3\n"
                              "expect-inactive " + wide + "PopupDownloadComplete\n"
                              "tap " + wide + "TopMenu/ShareButton\nwait-until-active 2 Screen_Capture_Loading\nwait 10\n"
                              "expect-inactive Screen_Capture_Loading\nexpect-inactive " + wide + "PopupDownloadComplete\n",
            "Screen_Resultat_Landscape" },
        { "portrait", "tap " + wide + "BottomMenu/TurnButton\nframes 5\n", "Screen_Resultat", {},
            [] { EXPECT_LT(Engine::Screen::width(), Engine::Screen::height()); } },
        { "landscape-home", "orientation landscape-left\nframes 5\nexpect-active Screen_Resultat_Landscape\n"
                            "tap " + wide + "TopMenu/BackButton\nframes 5\n",
            "Screen_Capture" },
        { "capture-portrait", "orientation portrait\nframes 5\n", "Screen_Capture" },
        { "result-again", PasteScript(kPasted), "Screen_Resultat" },
        { "home", "tap " + result + "TopMenu/BackButton\nframes 5\n", "Screen_Capture" },
        { "menu", "tap Screen_Capture/TopMenu/MenuButton\nframes 5\n", "Screen_App_Menu" },
        { "menu-back", "tap Screen_App_Menu/TopMenu/BackButton\nframes 5\n", "Screen_Capture" },
        { "menu-again", "tap Screen_Capture/TopMenu/MenuButton\nframes 5\n", "Screen_App_Menu" },
    };
    for (auto& step : MenuWalk(""))
        steps.push_back(std::move(step));
    // The tutorial again, from the menu: its first step done as it asks, then left by its own button.
    for (Step step : std::initializer_list<Step> {
             { "tutorial-from-menu", "tap " + kEntries + "TutorialButton\nwait 1.5\nexpect-active Screen_Capture\n"
                                     "expect-inactive Screen_App_Menu\n",
                 "Tutorial_Overlay", {}, [] { EXPECT_EQ(Tutorial()->currentState, TutorialState::WelcomeMessage); } },
             { "tutorial-step", "tap 270 528\nwait 1.5\n", "Tutorial_Overlay", {},
                 [] { EXPECT_NE(Tutorial()->currentState, TutorialState::WelcomeMessage); } },
             { "tutorial-left", "tap Tutorial_Overlay/LeaveTutorialButton\nframes 3\nexpect-inactive Tutorial_Overlay\n",
                 "Screen_Capture" },
             { "landscape-menu", "orientation landscape-left\nframes 5\ntap Screen_Capture/TopMenu/MenuButton\nframes 5\n",
                 "Screen_App_Menu" },
         })
        steps.push_back(std::move(step));
    for (auto& step : MenuWalk("landscape-"))
        steps.push_back(std::move(step));
    for (Step step : std::initializer_list<Step> {
             { "back-home", "orientation portrait\nframes 5\nkey back\nframes 5\n", "Screen_Capture" },
             { "quit", "wait 1\nkey back\nkey back\nexpect-active NoSuchPageTheRunHasEnded\n", "Screen_Capture" },
         })
        steps.push_back(std::move(step));
    const int status = RunApp(Segments(steps), { { "language", language }, { "targetLanguageCode", "en" } });
    EXPECT_EQ(status, 0);
    ExpectEveryButtonTapped({
        // The export message's backdrop closes it on a tap beside the panel; a tap by path lands at its centre,
        // which is the panel's.
        "Screen_Resultat/PopupDownloadComplete",
        "Screen_Resultat_Landscape/PopupDownloadComplete",
    });
}

// A reader who has been here before, with a camera: a photo out of focus through the edition and processing pages
// to the quality warning and its page in both shapes, the retake; a two-page PDF through the page picker and the
// result page's page row; a pasted Arabic text whose font is downloaded.
TEST_P(TourRunTest, WithACameraAPhotoOutOfFocusAPdfBookAndATextWhoseFontIsDownloaded)
{
    const fs::path book = folders.Root() / "livre.pdf";
    Tests::Import::WritePdf(book, { Tests::Import::Portrait("Le chat dort sur le canapé pendant que la pluie tombe sur le jardin."),
                                      Tests::Import::Portrait("Les élèves préparent une grande fête pour la fin de l'année scolaire.") });
    const std::string result = "Screen_Resultat/";
    const std::string picker = result + "PdfViewArea/PdfViewer/";
    const int status = RunApp(Segments({
        { "edition", "wait 1\ntap Screen_Capture/BottomMenu/PhotoButton\nexpect-active Screen_Edit_Image\n", "Screen_Edit_Image" },
        { "processing", "wait-until-active 5 Screen_CaptureProcessing\n", "Screen_CaptureProcessing" },
        { "quality-warning", "wait-until-active 60 Screen_Resultat\nframes 3\nexpect-active " + result + "ConfidencePopup\n",
            "Screen_Resultat" },
        { "quality-page", "tap " + result + "ConfidencePopup\nframes 2\nexpect-active " + result + "ConfidencePage\n",
            "Screen_Resultat" },
        { "quality-landscape", "tap " + result + "ConfidencePage/ContinueButton\nframes 2\norientation landscape-right\nframes 3\n"
                               "tap Screen_Resultat_Landscape/ConfidencePopup\nframes 2\n"
                               "expect-active Screen_Resultat_Landscape/ConfidencePage\n",
            "Screen_Resultat_Landscape" },
        { "retaken", "tap Screen_Resultat_Landscape/ConfidencePage/ContinueButton\nframes 2\norientation portrait\nframes 3\n"
                     "tap " + result + "ConfidencePopup\nframes 2\ntap " + result + "ConfidencePage/RetakeButton\nframes 3\n"
                     "expect-active Screen_Capture/CameraView\n"
                     "tap Screen_Capture/PopupAskForReview/Panel/AskLaterButton\nframes 2\n",
            "Screen_Capture" },
        { "pdf-picker", "pick " + book.string() + "\ntap Screen_Capture/BottomMenu/FileButton\nframes 3\n"
                        "tap Screen_Capture/PdfViewer/CancelButton\nframes 2\nexpect-inactive Screen_Capture/PdfViewer\n"
                        "pick " + book.string() + "\ntap Screen_Capture/BottomMenu/FileButton\nframes 3\n"
                        "expect-active Screen_Capture/PdfViewer\ntap Screen_Capture/PdfViewer/NextButton\nframes 2\n",
            "Screen_Capture" },
        { "pdf-page-1", "tap Screen_Capture/PdfViewer/PrevButton\nframes 2\ntap Screen_Capture/PdfViewer/ExtractButton\n"
                        "wait-until-active 5 Screen_CaptureProcessing\nwait-until-active 90 Screen_Resultat\nframes 3\n"
                        "expect-active " + result + "TopMenu/PdfNavigator\n",
            "Screen_Resultat" },
        { "pdf-page-2", "tap " + result + "TopMenu/PdfNavigator/NextButton\nframes 2\n"
                        "tap " + picker + "ExtractButton\nwait-until-active 5 Screen_CaptureProcessing\n"
                        "wait-until-active 90 Screen_Resultat\nframes 3\n",
            "Screen_Resultat" },
        { "pdf-back-to-1", "tap " + result + "TopMenu/PdfNavigator/PrevButton\nframes 3\n", "Screen_Resultat" },
        { "pdf-page-view", "tap " + result + "TopMenu/PageViewButton\nframes 3\n", "Screen_Resultat" },
        // The page view's picker offers the text of the page already read, and goes to the next page read.
        { "pdf-text-view", "expect-active " + picker + "SwitchButton\ntap " + picker + "SwitchButton\nframes 3\n", "Screen_Resultat" },
        { "pdf-next-read", "tap " + result + "TopMenu/PageViewButton\nframes 3\ntap " + picker + "NextButton\nframes 3\n",
            "Screen_Resultat" },
        { "font-offered", "tap " + result + "TopMenu/BackButton\nframes 3\n" + PasteScript(kArabic) + "wait-until-active 5 Popup_Missing_Font\n",
            "Screen_Resultat" },
        { "font-downloaded", "tap Popup_Missing_Font/Panel/DownloadButton\nwait-until-active 30 Popup_Missing_Font/Panel/DoneButton\n",
            "Screen_Resultat" },
        { "font-done", "tap Popup_Missing_Font/Panel/DoneButton\nframes 5\nexpect-inactive Popup_Missing_Font\n", "Screen_Resultat" },
    }), { { "language", language } });
    EXPECT_EQ(status, 0);
    const std::string wide = "Screen_Resultat_Landscape/";
    ExpectEveryButtonTapped({
        // Tapped in the tour without a camera.
        "Screen_Capture/BottomMenu/GalleryButton", "Screen_Capture/TopMenu/HandWriting", "Screen_Capture/TopMenu/HandWritingInfo",
        "Screen_Capture/TopMenu/MenuButton", "Screen_Capture/TopMenu/SettingsButton", result + "BottomMenu/ExportButton",
        result + "BottomMenu/SettingsButton", result + "BottomMenu/SimplifyButton", result + "BottomMenu/SpeechButton",
        result + "BottomMenu/TranslateButton", result + "BottomMenu/TurnButton", result + "TopMenu/ShareButton",
        wide + "BottomMenu/ExportButton", wide + "BottomMenu/SettingsButton", wide + "BottomMenu/SimplifyButton",
        wide + "BottomMenu/SpeechButton", wide + "BottomMenu/TranslateButton", wide + "BottomMenu/TurnButton",
        wide + "TopMenu/BackButton", wide + "TopMenu/ShareButton",
        // The landscape page's retake: a retake ends the photo's result, so the tour takes it once, on the portrait
        // page.
        wide + "ConfidencePage/RetakeButton",
        // The font popup's cross declines the download the tour takes, and a declined font is not offered again in
        // the same run (MissingFontPopupTest taps it); the edition page's preview goes on by itself before a finger
        // reaches it (the image-edition page tests tap it).
        "Popup_Missing_Font/Panel/CloseButton", "Screen_Edit_Image/PreviewPhase/PreviewArea/PreviewFrame",
    });
}

INSTANTIATE_TEST_SUITE_P(Interfaces, TourRunTest, testing::Values(UiLanguage { "French", "fr" }, UiLanguage { "Japanese", "ja" }),
    [](const testing::TestParamInfo<UiLanguage>& info) { return std::string(info.param.code); });
