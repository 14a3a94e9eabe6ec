// The recognition run's translation start (OCRManager.LaunchTranslation) against the loopback Translate: the
// language pair it resolves and saves, the text it sends, what it fires, and the ways it ends without a callback.

#include "Import/ImportFixtures.h"
#include "Platform/Clipboard/IClipboard.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Recognition/RecognitionFixture.h"
#include "Scripts/Tools/CloudService/Sender/AwsSender.h"
#include "Scripts/Tools/Service/PdfService.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Support/AwsFakeServices.h"
#include "Support/LogCapture.h"

using namespace Tests;
using CloudService::CloudServiceContentStore;
using CloudService::Sender::AwsSender;
using Corvane::Scripts::Tools::Stores::TemporaryPdfResults;
using Json = nlohmann::ordered_json;

namespace {

// One call of onTextTranslated as the test received it. The defaulted comparison lets a test
// compare a whole list of reports at once.
struct Translated {
    std::string text;
    std::string sourceLanguage;
    bool operator==(const Translated&) const = default;
};

// Connects the recognition fixture's `ocr` to the fake services and records both outcomes,
// successes in `translations` and failures in `failures`, so that a test can show one happened
// without the other.
class TranslationStartTest : public RecognitionFixture {
protected:
    void SetUp() override
    {
        // Comes first because the lines below use the `ocr` that the base fixture provides.
        RecognitionFixture::SetUp();
        aws.Start();
        AwsSender::clientConfigSource = [this] {
            auto config = aws.ClientConfig();
            // Half a second in total, so a request the fake never answers ends as a timeout soon
            // enough for a test to wait for it.
            config.totalTimeout = std::chrono::milliseconds(500);
            return config;
        };
        ocr->onTextTranslated = [this](const std::string& text, const std::string& source) {
            translations.push_back({ text, source });
        };
        ocr->onTranslationFailed = [this] { ++failures; };
        // The text sent unless a test replaces it. The PDF test relies on it differing from the
        // page's text.
        CloudServiceContentStore::humanContent = "Le chat dort.";
    }

    // Starts a translation and steps until it reported back, or its end without a callback was logged.
    bool Translate(const std::string& endWithoutCallback = "")
    {
        // Counting from here makes a second call in the same test wait for its own report and not
        // return on an earlier one.
        const size_t before = translations.size();
        ocr->LaunchTranslation();
        // False means the wait ran out. The log is not cleared here, so a message logged earlier
        // ends the wait at once; a test that calls this repeatedly needs a different message each
        // time.
        return StepUntil([&] {
            return translations.size() > before || (!endWithoutCallback.empty() && log.Contains(endWithoutCallback));
        });
    }

    Json LastSent() const
    {
        // With no request yet the result is a null Json. Indexing it gives another null, so a
        // comparison with the expected text fails without a crash.
        auto requests = aws.Requests(AwsFakeService::Translate);
        return requests.empty() ? Json() : Json::parse(requests.back().body);
    }

    LogCapture log;
    AwsFakeServices aws;
    std::vector<Translated> translations;
    int failures = 0;
};

}

TEST_F(TranslationStartTest, AutoTargetIsTheUiLanguageAndAutoSourceTheMainDetectedLanguage)
{
    auto* languages = Engine::GameObject::Create("Languages")->AddComponent<Corvane::Scripts::Tools::Translation::LanguageManager>();
    Corvane::Scripts::Tools::Translation::LanguageManager::instance.Set(languages);
    languages->SwitchTranslationTo("Japanese");
    // "it" appears in no case as a setting or a detected language, so a report of "it" can only
    // come from the service.
    aws.SetDetectedSource("it");
    // The source is listed twice because the code sent and the code reported differ when the
    // service does the detecting: "auto" goes out and "it" comes back.
    struct Case {
        const char* what;
        const char* target;
        const char* source;
        std::vector<std::string> detected;
        const char* sentTarget;
        const char* sentSource;
        const char* reportedSource;
    };
    const Case cases[] = {
        { "target auto, Japanese UI", "auto", "fr", { "fr" }, "ja", "fr", "fr" },
        { "source auto", "de", "auto", { "es", "en" }, "de", "es", "es" },
        // Nothing detected: the service detects.
        { "source auto, nothing detected", "en", "auto", {}, "en", "auto", "it" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are written again for each case because a run saves the source it
        // resolved: after the second case sourceLanguageCode reads "es", no longer "auto".
        store->EditAppData("targetLanguageCode", std::string(c.target));
        store->EditAppData("sourceLanguageCode", std::string(c.source));
        // The first language in the list is taken as the main one: { "es", "en" } resolves to
        // "es".
        CloudServiceContentStore::languages = c.detected;
        ASSERT_TRUE(Translate());
        EXPECT_EQ(LastSent()["TargetLanguageCode"], c.sentTarget);
        EXPECT_EQ(LastSent()["SourceLanguageCode"], c.sentSource);
        EXPECT_EQ(LastSent()["Text"], "Le chat dort.");
        EXPECT_EQ(Setting("sourceLanguageCode"), c.sentSource);
        EXPECT_EQ(CloudServiceContentStore::sourceLanguage, c.sentSource);
        EXPECT_EQ(CloudServiceContentStore::targetLanguage, c.sentTarget);
        // The fake answers with the target code in brackets before the text it got, so this also
        // proves which target reached it.
        EXPECT_EQ(translations.back(), (Translated { std::string("[") + c.sentTarget + "] Le chat dort.", c.reportedSource }));
        EXPECT_EQ(events->lastLanguageDetected, c.reportedSource);
    }
    // One report per case; a second callback from any run would raise the count.
    EXPECT_EQ(translations.size(), 3u);
}

TEST_F(TranslationStartTest, AnEmptyTranslationFiresOnlyTheFailure)
{
    store->EditAppData("targetLanguageCode", std::string("en"));
    store->EditAppData("sourceLanguageCode", std::string("fr"));
    // The service call succeeds here and its answer is empty, which is a different path from a
    // refused request.
    aws.SetTranslation([](const std::string&, const std::string&, const std::string&) { return std::string(); });
    // Translate() waits for a success callback that must not come in this test, so the detected
    // language is the signal instead. It is cleared first so that an older value can't end the
    // wait.
    events->lastLanguageDetected.clear();
    ocr->LaunchTranslation();
    ASSERT_TRUE(StepUntil([&] { return !events->lastLanguageDetected.empty(); }));
    // Extra frames give a late or second callback time to show before the counts are checked.
    Frames(5);
    EXPECT_EQ(events->lastLanguageDetected, "fr");
    // The empty answer replaces the stored translation, whereas a refused request leaves the
    // previous one in place.
    EXPECT_EQ(CloudServiceContentStore::translatedHumanContent, "");
    EXPECT_TRUE(translations.empty());
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(ocr->IsTranslating());
}

TEST_F(TranslationStartTest, APdfPageSendsItsOwnTextAndPastedTextAfterItTheStoresText)
{
    store->EditAppData("targetLanguageCode", std::string("en"));
    store->EditAppData("sourceLanguageCode", std::string("fr"));
    Platform::TemporaryFolders folders { "quilbo-translation-pdf" };
    const auto book = folders.Root() / "book.pdf";
    // Three pages, so that page 2 is neither the first nor the last.
    Tests::Import::WritePdf(book, { Tests::Import::Portrait("un"), Tests::Import::Portrait("deux"), Tests::Import::Portrait("trois") });
    ASSERT_TRUE(ocr->SetOCRPdfToProcess(book.string()));
    auto* pdf = Corvane::Scripts::Tools::Service::PdfService::instance.get();
    ASSERT_NE(pdf, nullptr);
    pdf->requestedPdfPage = 2;
    ASSERT_TRUE(TemporaryPdfResults::instance);
    // Stored for the page requested above. The store's own text is still "Le chat dort.", so the
    // text sent shows which of the two was used.
    TemporaryPdfResults::instance->AddResult("Texte de la page deux.", 2);
    ASSERT_TRUE(Translate());
    EXPECT_EQ(LastSent()["Text"], "Texte de la page deux.");

    // The answer must be scripted before LaunchProcessing asks for it.
    server.Script({ 200, ExtractionBody("Texte collé.", 1, Json { { "fr", 2 } }) });
    Platform::PlatformServices::Clipboard().SetText("Texte collé.");
    store->EditAppData("resultFromClipboard", true);
    ocr->LaunchProcessing(true);
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    ASSERT_EQ(recognised, std::vector<std::string> { "Texte collé." });
    // The paste ends the PDF reading, and the translation below then takes its text from the
    // store, although the test never changes requestedPdfPage.
    EXPECT_FALSE(ocr->isReadingPDF);

    ASSERT_TRUE(Translate());
    // The first check shows that the store was the source, the second that the store holds the
    // pasted text.
    EXPECT_EQ(LastSent()["Text"], CloudServiceContentStore::humanContent);
    EXPECT_EQ(LastSent()["Text"], "Texte collé.");
    EXPECT_EQ(translations.back().text, "[en] Texte collé.");
}

TEST_F(TranslationStartTest, ARefusedOrSilentTranslationFiresOnlyTheFailureAndKeepsThePreviousOne)
{
    store->EditAppData("targetLanguageCode", std::string("ja"));
    store->EditAppData("sourceLanguageCode", std::string("fr"));
    // A marker value: finding it unchanged afterwards proves that a failed run wrote nothing.
    CloudServiceContentStore::translatedHumanContent = "earlier translation";
    // The refused case has to come first, because the silent one sets `online` to false and
    // nothing in the loop sets it back.
    for (bool silent : { false, true }) {
        SCOPED_TRACE(silent ? "silent" : "refused");
        aws.ClearFailures();
        if (silent) {
            aws.NeverAnswer(AwsFakeService::Translate);
            online = false; // the connection watch reports the lost connection while the request waits
        } else {
            aws.Fail(AwsFakeService::Translate, { 400, "UnsupportedLanguagePairException", "fr to ja" });
        }
        connectionErrors = 0;
        failures = 0;
        // The two cases end with different messages, so the one logged by the refused pass can't
        // satisfy the wait of the silent pass.
        ASSERT_TRUE(Translate("Translation failed -> Amazon Translate TranslateText failed: "
            + std::string(silent ? "Timeout" : "UnsupportedLanguagePairException")));
        Frames(5);
        EXPECT_TRUE(translations.empty());
        EXPECT_EQ(failures, 1);
        EXPECT_FALSE(ocr->IsTranslating());
        EXPECT_EQ(CloudServiceContentStore::translatedHumanContent, "earlier translation");
        // Connection errors are expected in the silent case and must be absent in the refused one,
        // where the service did answer.
        EXPECT_EQ(connectionErrors > 0, silent);
    }
}

TEST_F(TranslationStartTest, OnlyTheLatestOfTwoTranslationsReportsBack)
{
    store->EditAppData("sourceLanguageCode", std::string("fr"));
    CloudServiceContentStore::translatedHumanContent = "earlier translation";
    store->EditAppData("targetLanguageCode", std::string("es"));
    // No frame passes between the two launches, so the first is still under way when the second
    // starts.
    ocr->LaunchTranslation();
    store->EditAppData("targetLanguageCode", std::string("en"));
    ocr->LaunchTranslation();
    EXPECT_TRUE(ocr->IsTranslating());
    // Waits until the second has reported and the first was logged as unused. More than one report
    // also ends the wait, so a wrong double callback fails below without a long timeout.
    ASSERT_TRUE(StepUntil([&] { return translations.size() > 1 || (!translations.empty() && log.Contains("ended unused")); }));
    Frames(5);
    // Both requests do reach the service; it is the first one's answer that goes unused.
    EXPECT_EQ(aws.Requests(AwsFakeService::Translate).size(), 2u);
    EXPECT_EQ(translations, (std::vector<Translated> { { "[en] Le chat dort.", "fr" } }));
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(ocr->IsTranslating());

    // Both refused: the failure too is reported once, by the later one.
    aws.Fail(AwsFakeService::Translate, { 400, "UnsupportedLanguagePairException", "fr to en" });
    ocr->LaunchTranslation();
    ocr->LaunchTranslation();
    // Neither run gives a translation, so the wait watches IsTranslating.
    ASSERT_TRUE(StepUntil([&] { return !ocr->IsTranslating(); }));
    Frames(5);
    // The count was still 0 after the first half, so 1 means a single report for the two refusals.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(translations.size(), 1u);
    EXPECT_EQ(CloudServiceContentStore::translatedHumanContent, "[en] Le chat dort.");
}
