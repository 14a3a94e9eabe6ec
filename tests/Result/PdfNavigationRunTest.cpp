// A 3-page French PDF read page by page, the whole app run headless from a script against the local services
// started here (Polly's stand-in speaking with the key pair written here): page 1 picked and recognised, next
// (page 2 through the result page's picker), back to page 1, page 3 typed in the top bar's page field and
// recognised, read aloud there, and back to page 1 by typing, its text kept. The extraction service counts its
// requests: each page is recognised once, whatever the moves.

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Import/ImportFixtures.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Service/PdfService.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"
#include "ServiceServer.h"
#include "Support/AppRunFixture.h"
#include "Support/LogCapture.h"
#include "Support/PagePhoto.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Tools::Service::PdfService;
using Corvane::Scripts::Tools::Stores::TemporaryPdfResults;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;

// The checks tell the pages apart by one or two words, "canapé" and "jardin" for page 1,
// "scolaire" for page 2, "marins" for page 3. None of these occurs in the other two texts, so keep
// that true when changing one.
const char* const kPageOne = "Le chat dort sur le canapé pendant que la pluie tombe sur le jardin.";
const char* const kPageTwo = "Les élèves préparent une grande fête pour la fin de l'année scolaire.";
const char* const kPageThree = "Mon grand-père raconte des histoires de marins au coin du feu.";

// Shows `playing` once the speaker plays, so that the script can wait for it.
class PlayingWatcher : public Engine::Component {
public:
    // Borrowed, not owned: a callback in the test sets it after creating the object. While it is
    // null, Update does nothing.
    Engine::GameObject* playing = nullptr;

protected:
    // Switches the object on and leaves it on, even once the speech is over. A script waiting for
    // it therefore can't miss a short reading, but must ask the speaker itself whether the sound
    // still runs.
    void Update() override
    {
        if (playing && Speaker::IsPlaying())
            playing->SetActive(true);
    }
};

// Compares bytes, so case and accents must match exactly.
bool Has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

struct PdfNavigationRunTest : Tests::AppRunFixture {
    std::string PageJpeg() override { return Tests::PhotographedPage("Le chat dort.", 600, 400, 30); }

    // The credentials are in place before the base SetUp runs, while `base` is read only after it.
    // Keep the two halves on their own side of that call.
    void SetUp() override
    {
        const fs::path credentials = folders.Root() / "aws-credentials";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its mode is narrowed to its owner and its path is handed on.
        std::ofstream(credentials) << "[default]\naws_access_key_id = AKIAQUILBOPDFPAGES01\n"
                                      "aws_secret_access_key = cGFxOBFrC4FzQAX9EM8uOTfrFLHsO6GijIHkDNj=\n";
        ::chmod(credentials.c_str(), 0600);
        // The path is given twice, here through the fixture's options and below through the
        // environment variable that the AWS libraries read.
        options.awsCredentialsFile = credentials.string();
        ::setenv("AWS_SHARED_CREDENTIALS_FILE", credentials.c_str(), 1);
        AppRunFixture::SetUp();
        environment["QUILBO_AWS_ENDPOINT_URL"] = base;
        book = folders.Root() / "livre.pdf";
        Tests::Import::WritePdf(book, { Tests::Import::Portrait(kPageOne), Tests::Import::Portrait(kPageTwo), Tests::Import::Portrait(kPageThree) });
    }
    // The variable belongs to the whole process, so it is removed for the tests that follow. That
    // comes last, so that it still holds while the base class shuts down.
    void TearDown() override
    {
        AppRunFixture::TearDown();
        ::unsetenv("AWS_SHARED_CREDENTIALS_FILE");
    }

    // Gives an empty text when no result page is in use, so a check on it fails with a message
    // instead of crashing on a null page.
    static std::string Shown()
    {
        auto* page = ResultPageInUse::Get();
        return page ? page->screenVars->detectedText : std::string();
    }
    // Pages count from 1, so the 0 given without a PDF service matches no page expected below.
    static int PageInUse() { return PdfService::instance ? PdfService::instance->requestedPdfPage : 0; }
    static std::string ScreenshotPath(const std::string& name) { return (fs::path(QUILBO_BINARY_DIR) / "screenshots" / ("pdfnav-run-" + name + ".png")).string(); }

    fs::path book;
};

// The page field of the top bar: emptied, the page typed, the edit ended with the enter key.
std::string TypePage(int page)
{
    // One backspace is enough for the two uses below, where the field holds a single digit: 2 or 1
    // before page 3 is typed, 3 before page 1.
    return "tap Screen_Resultat/TopMenu/PdfNavigator/PageInput\n"
           "key backspace\n"
           "type " + std::to_string(page) + "\n"
           "key enter\n"
           "frames 2\n";
}

// The result page is already on screen when this starts, so waiting for it alone could succeed
// before the recognition began. Waiting for the processing page first makes the second wait mean
// its return.
const std::string kExtractFromResult = "expect-active Screen_Resultat/PdfViewArea/PdfViewer/ExtractButton\n"
                                       "tap Screen_Resultat/PdfViewArea/PdfViewer/ExtractButton\n"
                                       "wait-until-active 5 Screen_CaptureProcessing\n"
                                       "wait-until-active 90 Screen_Resultat\n"
                                       "frames 3\n";

}

// The parts run in order in one app run, and each callback checks the state its script part left.
// The request count goes 1, 2, 2, 3 over the first four and is still 3 at the end, since both
// returns to page 1 use the stored text.
TEST_F(PdfNavigationRunTest, PagesAreReadOnceAndKeptWhileTheReaderMovesBetweenThem)
{
    Tests::LogCapture log;
    fs::create_directories(fs::path(QUILBO_BINARY_DIR) / "screenshots");
    // Declared outside the run because the first callback fills it and later ones, as well as the
    // checks after the run, compare with it.
    std::string pageOne;
    const int status = RunApp({
        { "wait 1\n"
          "pick " + book.string() + "\n"
          "tap Screen_Capture/BottomMenu/FileButton\n"
          "frames 3\n"
          "expect-active Screen_Capture/PdfViewer\n"
          "tap Screen_Capture/PdfViewer/ExtractButton\n"
          "wait-until-active 5 Screen_CaptureProcessing\n"
          "wait-until-active 90 Screen_Resultat\n"
          "frames 3\n"
          "expect-active Screen_Resultat/TopMenu/PdfNavigator\n"
          "expect-inactive Screen_Resultat/TopMenu/PdfNavigator/PrevButton\n"
          "screenshot " + ScreenshotPath("page1") + "\n",
            [&] {
                // The text is kept as the recognition gave it, which need not equal kPageOne to
                // the letter. Later checks can then ask for exact equality, where this one only
                // looks for words.
                pageOne = Shown();
                EXPECT_TRUE(Has(pageOne, "canapé") && Has(pageOne, "jardin")) << pageOne;
                EXPECT_EQ(PageInUse(), 1);
                EXPECT_EQ(services->ExtractionRequests(), 1);
            } },
        { "tap Screen_Resultat/TopMenu/PdfNavigator/NextButton\n"
          "frames 2\n"
          "expect-active Screen_Resultat/PdfViewArea/PdfViewer\n" + kExtractFromResult +
          "expect-inactive Screen_Resultat/PdfViewArea/PdfViewer\n",
            [&] {
                EXPECT_TRUE(Has(Shown(), "scolaire")) << Shown();
                EXPECT_EQ(PageInUse(), 2);
                // The picker had blocked the page; the text coming back for page 2 must have freed
                // it.
                EXPECT_FALSE(ResultPageInUse::Get()->isBlockedForPdfView);
                EXPECT_EQ(services->ExtractionRequests(), 2);
            } },
        { "tap Screen_Resultat/TopMenu/PdfNavigator/PrevButton\n"
          "frames 2\n"
          "expect-inactive Screen_Resultat/PdfViewArea/PdfViewer\n"
          "expect-active Screen_Resultat\n",
            [&] {
                EXPECT_EQ(Shown(), pageOne);
                EXPECT_EQ(PageInUse(), 1);
                EXPECT_EQ(services->ExtractionRequests(), 2);
                // The flag starts inactive, and the watcher sits on an object of its own, so that
                // switching the flag off does not touch the component that has to switch it on.
                auto* playing = Engine::GameObject::Create("PdfPagePlaying");
                playing->SetActive(false);
                Engine::GameObject::Create("PlayingWatcher")->AddComponent<PlayingWatcher>()->playing = playing;
            } },
        { TypePage(3) + kExtractFromResult,
            [&] {
                // Page 3 is not stored yet, so typing it opens the picker, whose extract button
                // the shared script part expects first.
                EXPECT_TRUE(Has(Shown(), "marins")) << Shown();
                EXPECT_EQ(PageInUse(), 3);
                EXPECT_EQ(services->ExtractionRequests(), 3);
            } },
        { "tap Screen_Resultat/BottomMenu/SpeechButton\n"
          "wait-until-active 120 PdfPagePlaying\n"
          "frames 10\n",
            [&] {
                auto* page = ResultPageInUse::Get();
                // The script goes on 10 frames after the flag came up, so this shows that the
                // speech lasts, not just that it once started.
                EXPECT_TRUE(Speaker::IsPlaying());
                EXPECT_TRUE(page->screenVars->hasStartedSpeaking);
                EXPECT_TRUE(Has(Shown(), "marins"));
            } },
        { TypePage(1) + "expect-inactive Screen_Resultat/PdfViewArea/PdfViewer\n"
                        "screenshot " + ScreenshotPath("back-to-page1") + "\n",
            [&] {
                // Page 1 is stored, so typing it shows the text at once: the script expects no
                // picker, and there is no extraction to wait for.
                EXPECT_EQ(Shown(), pageOne);
                EXPECT_EQ(PageInUse(), 1);
                EXPECT_FALSE(Speaker::IsPlaying()) << "the reading of page 3 ends with the move";
                EXPECT_FALSE(ResultPageInUse::Get()->screenVars->hasStartedSpeaking);
            } },
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(services->ExtractionRequests(), 3);
    // The list is indexed by page number, so three pages make four entries and entry 0 goes
    // unchecked. This is an ASSERT because the lines below would otherwise read past the end of a
    // shorter list.
    ASSERT_EQ(storedPages.size(), 4u);
    EXPECT_EQ(storedPages[1], pageOne);
    EXPECT_TRUE(Has(storedPages[2], "scolaire"));
    EXPECT_TRUE(Has(storedPages[3], "marins"));
}
