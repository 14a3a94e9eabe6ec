// The whole app headless, against the local services and the loopback AI fakes given through the environment: a
// pasted text reaches the result page, the simplify button streams the answer into the page, and the next press
// puts the original back; on both pages, with the French and the English interface. Screenshots during and after:
// build-test/screenshots/simplify-{fr,en}-{portrait,landscape}-{during,after}.png.

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextElement.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/CloudService/AI/ApiSender.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Support/AiFakeServices.h"
#include "Support/AppRunFixture.h"
#include "Support/LogCapture.h"
#include "Support/PagePhoto.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Screens::ScreenResultatManager;

// The answer is this text with "Simple: " in front. It has to stream in more than kFirstChunks
// chunks, or there would be no partial state to look at. It must not itself begin with "Simple: ",
// since the probe takes that prefix as the sign of an answer.
const std::string kPasted = "Le matin, la petite ville se réveille doucement sous un ciel clair. Les enfants partent à "
                            "l'école avec leurs cartables, et le boulanger ouvre sa boutique.";

// Shows, as objects a script can wait for, how far the simplification on the page in use has come.
class SimplifyProbe final : public Engine::Component {
public:
    // Active only while the answer is still arriving and its beginning is already in the page's
    // text.
    Engine::GameObject* partShown = nullptr;
    // Active while the sender reports the text as enhanced, so it goes inactive again once the
    // original is back.
    Engine::GameObject* answered = nullptr;

protected:
    // Both objects are used without a null check, so they must be set before the first frame that
    // updates this component.
    void Update() override
    {
        auto* page = ResultPageInUse::Get();
        auto* sender = page ? page->apiSender.get() : nullptr;
        // isWorking alone could hold before any text has come. The prefix makes the script wait
        // until some of the answer has reached the page.
        const bool part = sender && sender->isWorking && page->screenVars->detectedText.starts_with("Simple: ");
        partShown->SetActive(part);
        answered->SetActive(sender && sender->isEnhanced);
    }
};

// Runs the app in segments, each a script followed by a callback that checks the state the script
// reached. The fake server sends only as many chunks as the callbacks release, which keeps the
// half-streamed answer still while it is photographed and checked.
struct SimplifyRunTest : Tests::AppRunFixture {
    std::string PageJpeg() override { return Tests::PhotographedPage("Une page.", 600, 400, 30); }

    static std::string ScreenshotPath(const std::string& name)
    {
        return Tests::ScreenshotPath("simplify-" + name);
    }
    // Looked up again in each callback rather than kept, because turning the device puts another
    // page in use.
    static ScreenResultatManager* Page() { return ResultPageInUse::Get(); }
    static std::string Shown(ScreenResultatManager* page)
    {
        // The markup goes first and the escapes are undone after it. The other way round, an
        // escaped character of the text could be taken for markup and removed.
        std::string shown = Engine::RichText::Unescape(Engine::RichText::ShownText(page->detectedTextUI->text()));
        // Trailing spaces are dropped, so a caller comparing with a text that may end in one has
        // to trim it too.
        while (!shown.empty() && shown.back() == ' ')
            shown.pop_back();
        return shown;
    }
    // Dark text on the reader's white under the top bar.
    static void ExpectText(const std::string& file)
    {
        auto shot = Engine::Texture2D::LoadPNG(file);
        ASSERT_TRUE(shot) << file;
        const int w = shot->width(), h = shot->height();
        // The top bar is 160 units of a layout 1080 units across its short side.
        const int top = 160 * std::min(w, h) / 1080 + 10;
        // Counts dark pixels in a strip an eighth of the height tall, leaving 30 pixels free at
        // each side. In a 1080 by 1920 shot, top is 170 and the strip covers rows 170 to 409.
        int dark = 0;
        for (int y = top; y < top + h / 8; ++y)
            for (int x = 30; x < w - 30; ++x) {
                // y counts down from the top while the texture's rows count up from the bottom,
                // hence the flip.
                const auto p = shot->GetPixel32(x, h - 1 - y);
                dark += p.r < 60 && p.g < 60 && p.b < 60;
            }
        EXPECT_GT(dark, 100) << file;
    }

    // One page's round: the answer streams in, shows whole, and the original comes back.
    std::vector<Segment> Round(const std::string& language, const std::string& shape, const std::string& pagePath)
    {
        // The callbacks run after this function has returned, so they capture the prefix and the
        // chunk count by value.
        const std::string prefix = language + "-" + shape;
        // The number of chunks in the whole answer. The first kFirstChunks are released before the
        // round begins, the rest within it, so one round uses up exactly this many.
        const size_t chunks = Tests::AiFakeServices::MistralStream("Simple: " + kPasted).size();
        return {
            { "tap " + pagePath + "/BottomMenu/SimplifyButton\n"
              "wait-until-active 20 SimplifyProbe/PartShown\n"
              "frames 2\n"
              "screenshot " + ScreenshotPath(prefix + "-during") + "\n",
                [this, prefix, chunks] {
                    // The server is still holding the rest of the answer here, so these checks
                    // can't race with its end.
                    auto* page = Page();
                    ASSERT_TRUE(page && page->apiSender);
                    EXPECT_TRUE(page->apiSender->isWorking);
                    const std::string& part = page->screenVars->detectedText;
                    EXPECT_TRUE(part.starts_with("Simple: Le matin,")) << part;
                    // Strictly shorter than the answer, which proves that the page shows text
                    // before the stream is complete.
                    EXPECT_LT(part.size(), ("Simple: " + kPasted).size());
                    // A chunk may end in a space, which Shown drops, so the stored part is trimmed
                    // the same way before the two are compared.
                    EXPECT_EQ(Shown(page), part.substr(0, part.find_last_not_of(' ') + 1));
                    ExpectText(ScreenshotPath(prefix + "-during"));
                    // Released only after the checks. Without it the next segment would wait for
                    // Answered until its time ran out.
                    ai.server.ReleaseChunks(chunks - kFirstChunks);
                } },
            { "wait-until-active 20 SimplifyProbe/Answered\n"
              "frames 2\n"
              "screenshot " + ScreenshotPath(prefix + "-after") + "\n",
                [this, prefix] {
                    auto* page = Page();
                    EXPECT_EQ(page->screenVars->detectedText, "Simple: " + kPasted);
                    EXPECT_EQ(Shown(page), "Simple: " + kPasted);
                    ExpectText(ScreenshotPath(prefix + "-after"));
                } },
            { "tap " + pagePath + "/BottomMenu/SimplifyButton\n"
              "frames 2\n",
                [this] {
                    // The second press asks for no new answer: the sender is no longer enhanced
                    // and the pasted text is back.
                    auto* page = Page();
                    EXPECT_FALSE(page->apiSender->isEnhanced);
                    EXPECT_EQ(page->screenVars->detectedText, kPasted);
                    // Compares the raw element text, markup included, with what this page held
                    // before the round, so a change in formatting fails as well.
                    EXPECT_EQ(page->detectedTextUI->text(), original);
                    // Gives the next round its first chunks in advance, because its script waits
                    // for PartShown before any callback of that round can run.
                    ai.server.ReleaseChunks(kFirstChunks);
                } },
        };
    }

    void RunBothPages(const std::string& language, const std::string& uiLanguage)
    {
        // Set before the server starts, so that no stream can run through unheld.
        ai.holdStreams = true;
        ai.Start();
        environment = ai.Environment(600);
        std::vector<Segment> segments { { "wait 1.5\n"
                                          "clipboard " + kPasted + "\n"
                                          "frames 2\n"
                                          "tap Screen_Capture/BottomMenu/PasteButton\n"
                                          "wait-until-active 5 Screen_CaptureProcessing\n"
                                          "wait-until-active 30 Screen_Resultat\n"
                                          "frames 3\n",
            [this] {
                // Created once the result page is reached. The object's names are the paths the
                // scripts wait for, such as SimplifyProbe/PartShown.
                auto* probeObject = Engine::GameObject::Create("SimplifyProbe");
                auto* probe = probeObject->AddComponent<SimplifyProbe>();
                probe->partShown = probeObject->AddChild("PartShown");
                probe->answered = probeObject->AddChild("Answered");
                // Both start inactive, so that a wait can't succeed before the probe has looked at
                // the page.
                probe->partShown->SetActive(false);
                probe->answered->SetActive(false);
                ASSERT_TRUE(Page());
                EXPECT_EQ(Page()->screenVars->detectedText, kPasted);
                original = Page()->detectedTextUI->text();
                // The first round needs these chunks ready when its script presses the button.
                ai.server.ReleaseChunks(kFirstChunks);
            } } };
        for (auto& segment : Round(language, "portrait", "Screen_Resultat"))
            segments.push_back(segment);
        // After the turn the original is read again from the page now in use, and the landscape
        // round compares with that text.
        segments.push_back({ "orientation landscape-right\n"
                             "frames 3\n"
                             "expect-active Screen_Resultat_Landscape\n",
            [this] { original = Page()->detectedTextUI->text(); } });
        for (auto& segment : Round(language, "landscape", "Screen_Resultat_Landscape"))
            segments.push_back(segment);
        EXPECT_EQ(RunApp(segments, { { "language", uiLanguage } }), 0);
        // Far more than can be left, so that no stream is still held back when the server stops,
        // even after a run that ended early.
        ai.server.ReleaseChunks(1000);
        ai.Stop();
    }

    // Must be enough for "Simple: Le matin," to show and less than the whole answer. The count
    // still to release is an unsigned difference, which would wrap if the answer had fewer chunks
    // than this.
    static constexpr size_t kFirstChunks = 4;
    Tests::AiFakeServices ai;
    // The element's text before the round under way, set when the page is reached and again after
    // the turn.
    std::string original;
};

}

TEST_F(SimplifyRunTest, TheAnswerStreamsIntoThePageThenTheOriginalComesBackWithAFrenchInterface)
{
    // Capturing starts before the run, so the searches for the password and the key cover what is
    // logged from the app's start to its end.
    Tests::LogCapture log;
    RunBothPages("fr", "French");
    EXPECT_FALSE(log.Contains(Tests::AiFakeServices::kPassword));
    EXPECT_FALSE(log.Contains(Tests::AiFakeServices::kMistralKey));
}

TEST_F(SimplifyRunTest, TheAnswerStreamsIntoThePageThenTheOriginalComesBackWithAnEnglishInterface)
{
    Tests::LogCapture log;
    RunBothPages("en", "English");
}

TEST_F(SimplifyRunTest, WithoutAIServicesThePageSaysSoAndKeepsItsText)
{
    Tests::LogCapture log;
    // Neither the fakes nor their environment are set up here, so the button has to open the
    // message popup instead of starting a request. Closing the popup must leave the pasted text as
    // it was.
    const int status = RunApp({ { "wait 1.5\n"
                                  "clipboard " + kPasted + "\n"
                                  "frames 2\n"
                                  "tap Screen_Capture/BottomMenu/PasteButton\n"
                                  "wait-until-active 5 Screen_CaptureProcessing\n"
                                  "wait-until-active 30 Screen_Resultat\n"
                                  "frames 3\n"
                                  "tap Screen_Resultat/BottomMenu/SimplifyButton\n"
                                  "wait-until-active 5 Screen_Resultat/PopupSimplifyMessage\n"
                                  "frames 2\n"
                                  "screenshot " + ScreenshotPath("en-portrait-unavailable") + "\n"
                                  "tap Screen_Resultat/PopupSimplifyMessage/Panel/CloseButton\n"
                                  "frames 2\n"
                                  "expect-inactive Screen_Resultat/PopupSimplifyMessage\n",
                                    [] {
                                        auto* page = Page();
                                        ASSERT_TRUE(page);
                                        EXPECT_EQ(page->screenVars->detectedText, kPasted);
                                        EXPECT_FALSE(page->apiSender->isWorking);
                                    } } },
        { { "language", "English" } });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(log.Contains("the AI file server is not set up"));
}
