/*
 * Drives whole recognition runs from LaunchProcessing to the final callback, then checks the
 * settings, the static content store and the request log. Passing false takes the image or PDF
 * road, passing true the clipboard road. Tests that need an answer script it before launching,
 * then step the fake clock until the run reports. The roads differ in what they accept: an image
 * run ends in error on a language not marked for recognition, while a clipboard run takes it and
 * hands on the pasted text instead of the service's.
 */
#include "Import/ImportFixtures.h"
#include "Platform/Base64/Base64.h"
#include "Platform/Clipboard/IClipboard.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Jpeg/JpegEncoder.h"
#include "Recognition/RecognitionFixture.h"
#include "Scripts/Tools/Service/PdfService.h"
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"
#include "Support/LogCapture.h"

#include <cmath>

using namespace Tests;
using CloudService::CloudServiceContentStore;
using Json = nlohmann::ordered_json;

namespace {

struct RecognitionRunTest : RecognitionFixture {
    // The texture has to be handed over before the launch; a launch without one ends in error. The
    // picture is a shared pointer taken by value, so the manager gets its own share.
    void RunImage(std::shared_ptr<Engine::Texture2D> picture = Picture())
    {
        ocr->SetOCRTextureToProcess(std::move(picture));
        ocr->LaunchProcessing(false);
    }
};

}

TEST_F(RecognitionRunTest, AnImageRunStoresTheAnswerSetsTheSourceLanguageAndFiresRecognised)
{
    server.Script({ 200, ExtractionBody("Bonjour le monde", 0.87, Json { { "en", 1 }, { "fr", 3 } }) });
    // Counts of an earlier direct-provider recognition, which the extraction answer does not carry.
    CloudServiceContentStore::SaveLineAndWordCount(7, 40);
    std::string voice;
    // The hook captures a local by reference; the fixture's teardown clears it before the next
    // case.
    Managers::WebServiceManager::setVoiceCode = [&](const std::string& code) { voice = code; };
    RunImage();
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));

    ASSERT_EQ(recognised, std::vector<std::string> { "Bonjour le monde" });
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(CloudServiceContentStore::humanContent, "Bonjour le monde");
    // The answer carries a double and the store a float, hence the comparison with float
    // tolerance.
    EXPECT_FLOAT_EQ(CloudServiceContentStore::globalConfidence, 0.87f);
    // The answer names en first with 1 and fr second with 3, yet fr leads the stored list, and the
    // first entry becomes the source language.
    EXPECT_EQ(CloudServiceContentStore::languages, (std::vector<std::string> { "fr", "en" }));
    EXPECT_EQ(Setting("sourceLanguageCode"), "fr");
    EXPECT_EQ(events->SourceTextDetectedLanguage, "fr");
    EXPECT_EQ(voice, "fr");
    // The seeded 7 and 40 are still there, so an extraction answer leaves these counts alone
    // instead of zeroing them.
    EXPECT_EQ(CloudServiceContentStore::lineCount, 7);
    EXPECT_EQ(CloudServiceContentStore::wordCount, 40);

    auto requests = ExtractionRequests();
    // An assertion rather than an expectation, because the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    auto body = Json::parse(requests[0].body);
    EXPECT_EQ(body["input_type"], "image");
    EXPECT_EQ(body["application_configuration"], Json::parse(R"({"hand_written_mode":false})"));
    // The image leaves as a JPEG of its own size.
    auto jpeg = Platform::Base64::Decode(body["input_file"].get<std::string>());
    ASSERT_TRUE(jpeg);
    auto size = Platform::JpegEncoder::ReadSize(*jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 32);
    EXPECT_EQ(size->height, 24);
}

TEST_F(RecognitionRunTest, EmptyLanguagesFallBackToTheUiLanguagesDefault)
{
    // The UI language is French by default: its default row is "fr".
    server.Script({ 200, ExtractionBody("Texte", 0.9, Json::object()) });
    // An empty languages object is a valid answer: the text is still recognised, and only the
    // source language comes from the fallback.
    RunImage();
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    EXPECT_EQ(recognised.size(), 1u);
    EXPECT_EQ(Setting("sourceLanguageCode"), "fr");
}

TEST_F(RecognitionRunTest, ALanguageNotMarkedForRecognitionEndsInErrorButIsSaved)
{
    struct Case {
        const char* name;
        const char* code;
    };
    const std::vector<Case> cases {
        // Amharic is offered for translation but not for recognition.
        { "not marked for recognition", "am" },
        // Codes are matched exactly.
        { "a code in capitals", "FR" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // RunEnded adds texts and errors, so what the last round left would end this round's wait
        // before its run had reported.
        recognised.clear();
        errors = 0;
        server.Script({ 200, ExtractionBody("ሰላም", 0.8, Json { { c.code, 4 } }) });
        RunImage();
        ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
        EXPECT_TRUE(recognised.empty());
        EXPECT_EQ(errors, 1);
        // The refusal does not undo what was stored: the code is saved exactly as received, "FR"
        // staying in capitals, and the text remains in humanContent.
        EXPECT_EQ(Setting("sourceLanguageCode"), c.code);
        EXPECT_EQ(CloudServiceContentStore::humanContent, "ሰላም");
        // The queue must be quiet before the next round, so that the next launch cannot meet a
        // request still pending from this one.
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    }
}

TEST_F(RecognitionRunTest, FailedAnswersEndInErrorAndKeepThePreviousLanguage)
{
    struct Case {
        const char* name;
        ScriptedResponse answer;
    };
    // The last two answers are well-formed JSON and still fail, one for a missing confidence, the
    // other for a string where a count belongs. One bad field rejects the whole answer, so the
    // text "x" is not kept.
    const std::vector<Case> cases {
        { "500", { 500, R"({"error":"boom"})" } },
        { "204", { 204, "" } },
        { "not JSON", { 200, "<html>gateway</html>" } },
        { "no confidence", { 200, R"({"humanized_output_content":"x","output_languages":{"fr":1}})" } },
        { "count not a number", { 200, R"({"humanized_output_content":"x","global_confidence":0.5,"output_languages":{"fr":"many"}})" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors = 0;
        recognised.clear();
        // Known values are seeded each round, so that "left untouched" can be told from "cleared"
        // in the checks below.
        store->EditAppData("sourceLanguageCode", "de");
        CloudServiceContentStore::languages = { "de" };
        CloudServiceContentStore::globalConfidence = 0.5f;
        server.Script(c.answer);
        LogCapture log;
        RunImage();
        ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(recognised.empty());
        // The text is expected empty while languages and confidence keep their seeds: a failed run
        // leaves no text behind but does not wipe the earlier language result.
        EXPECT_EQ(CloudServiceContentStore::humanContent, "");
        EXPECT_EQ(CloudServiceContentStore::languages, std::vector<std::string> { "de" });
        EXPECT_FLOAT_EQ(CloudServiceContentStore::globalConfidence, 0.5f);
        EXPECT_EQ(Setting("sourceLanguageCode"), "de");
        // The queue goes on.
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    }
}

TEST_F(RecognitionRunTest, NoImageOrAnUnencodableOneSendsNothingAndEndsInError)
{
    LogCapture log;
    // No texture has been set in this case, so the run has nothing to encode.
    ocr->LaunchProcessing(false);
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    EXPECT_EQ(errors, 1);

    // An earlier image is never sent in place of one that cannot be encoded.
    errors = 0;
    // A texture of 0 by 0 has no pixels to encode.
    RunImage(std::make_shared<Engine::Texture2D>(0, 0));
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    EXPECT_EQ(errors, 1);
    // The error arrives without any request, so some more frames are stepped to give a wrongly
    // queued one time to reach the server before the log is checked.
    Frames(30);
    EXPECT_TRUE(ExtractionRequests().empty());
}

TEST_F(RecognitionRunTest, TwoImageRunsMergedBothEndWithTheLaterAnswer)
{
    // One answer is scripted for two launches, since the merged runs share a single request.
    server.Script({ 200, ExtractionBody("second image", 0.9, Json { { "fr", 2 } }) });
    RunImage(Picture(40, 30));
    // No frame is stepped between the launches, so the second finds the first still waiting and
    // replaces its picture.
    RunImage(Picture(20, 10));
    // RunEnded would already hold after the first of the two reports, so the wait counts texts
    // instead.
    ASSERT_TRUE(StepUntil([&] { return recognised.size() == 2; }));
    EXPECT_EQ(recognised, (std::vector<std::string> { "second image", "second image" }));
    EXPECT_EQ(errors, 0);

    auto requests = ExtractionRequests();
    ASSERT_EQ(requests.size(), 1u);
    auto jpeg = Platform::Base64::Decode(Json::parse(requests[0].body)["input_file"].get<std::string>());
    ASSERT_TRUE(jpeg);
    // Width 20 belongs to the second picture; 40 would mean that the first one was sent.
    EXPECT_EQ(Platform::JpegEncoder::ReadSize(*jpeg)->width, 20);
}

TEST_F(RecognitionRunTest, AServerThatNeverAnswersEndsTheRunAtItsBound)
{
    server.Script({ .neverAnswer = true });
    LogCapture log;
    RunImage();
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() > 0; }));
    // Fake time only: the held request stays open meanwhile.
    const int frames = static_cast<int>(Managers::OCRManager::kImageRunBoundSeconds / driver->step()) + 60;
    // The limit turns the bound into frames and adds 60 to spare: at a step of 0.05 s, 90 s would
    // be about 1800 frames, so 1860. A run that misses its bound then fails the checks below
    // instead of looping forever.
    for (int i = 0; i < frames && !RunEnded(); ++i)
        driver->Step();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(recognised.empty());
    EXPECT_TRUE(log.Contains("no answer within 90 s"));
}

TEST_F(RecognitionRunTest, NoConnectionToTheServiceEndsInError)
{
    // This replaces the fixture's whole configuration, so the product name and the settings
    // address are unset as well. It has to happen before the launch.
    Platform::Configuration config;
    config.Set("extractionServiceUrl", "http://127.0.0.1:1");
    Platform::PlatformServices::SetConfig(std::make_unique<Platform::Configuration>(config));
    LogCapture log;
    RunImage();
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    EXPECT_EQ(errors, 1);
    // No HTTP status exists when the connection fails, and the log shows that as 0.
    EXPECT_TRUE(log.Contains("answered 0"));
}

TEST_F(RecognitionRunTest, HandWritingModeGoesWithTheImage)
{
    server.Script({ 200, ExtractionBody("notes", 0.7, Json { { "fr", 1 } }) });
    // The setting must be in place before the launch. The first test covers the default, where the
    // same field goes out as false.
    store->EditAppData("HandWrittenMode", true);
    RunImage();
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    auto requests = ExtractionRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Json::parse(requests[0].body)["application_configuration"], Json::parse(R"({"hand_written_mode":true})"));
}

TEST_F(RecognitionRunTest, APdfPageKeepsItsTextAndConfidenceEvenInAnUnsupportedLanguage)
{
    server.Script({ 200, ExtractionBody("ሰላም", 0.6, Json { { "am", 2 } }) });
    Platform::TemporaryFolders files("quilbo-run-pdf");
    const auto book = files.Root() / "book.pdf";
    Tests::Import::WritePdf(book, { Tests::Import::Portrait("un"), Tests::Import::Portrait("deux"), Tests::Import::Portrait("trois") });
    // The document must be loaded before a page is requested, because the page number is set on
    // the PdfService instance checked next.
    ASSERT_TRUE(ocr->SetOCRPdfToProcess(book.string()));
    auto* pdf = Corvane::Scripts::Tools::Service::PdfService::instance.get();
    ASSERT_NE(pdf, nullptr);
    pdf->requestedPdfPage = 2;
    ocr->LaunchProcessing(false);
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    using Corvane::Scripts::Tools::Stores::TemporaryPdfResults;
    // The run reports an error because "am" is not marked for recognition, yet the page result
    // below is still stored. A reader of the PDF thus keeps the text of such a page.
    EXPECT_EQ(errors, 1);
    ASSERT_TRUE(TemporaryPdfResults::instance);
    ASSERT_TRUE(TemporaryPdfResults::instance->HasPage(2));
    EXPECT_EQ(TemporaryPdfResults::instance->GetPageResult(2), "ሰላም");
    EXPECT_FLOAT_EQ(TemporaryPdfResults::instance->GetConfidence(2), 0.6f);
    // Only the requested page gets a result; the others stay absent rather than empty.
    EXPECT_FALSE(TemporaryPdfResults::instance->HasPage(1));
}

TEST_F(RecognitionRunTest, TheClipboardRunHandsOnThePastedTextWithTheLastCountedLanguage)
{
    // The last language with a count above zero wins: de is skipped for its 0, which leaves en
    // with 1, and the 30 of fr plays no part.
    server.Script({ 200, ExtractionBody("service text", 0.4, Json { { "fr", 30 }, { "en", 1 }, { "de", 0 } }) });
    Platform::PlatformServices::Clipboard().SetText("Hello, pasted text");
    store->EditAppData("resultFromClipboard", true);
    // A PDF was read before: the pasted text ends it.
    ocr->isReadingPDF = true;
    ocr->LaunchProcessing(true);
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));

    // The service's own text is dropped, and its confidence of 0.4 gives way to 1, since pasted
    // text was not read from a picture.
    EXPECT_EQ(recognised, std::vector<std::string> { "Hello, pasted text" });
    EXPECT_EQ(Setting("sourceLanguageCode"), "en");
    EXPECT_FLOAT_EQ(CloudServiceContentStore::globalConfidence, 1.0f);
    EXPECT_EQ(CloudServiceContentStore::languages, std::vector<std::string> { "en" });
    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("resultFromClipboard"));
    EXPECT_FALSE(ocr->isReadingPDF);

    auto requests = ExtractionRequests();
    ASSERT_EQ(requests.size(), 1u);
    // Comparing the raw string pins the field order and the empty configuration object, which a
    // comparison of parsed values would partly hide.
    EXPECT_EQ(requests[0].body,
        R"({"input_file":"Hello, pasted text","input_type":"text","application_name":"quilbo","output_type":"text","application_configuration":{}})");
}

TEST_F(RecognitionRunTest, TheClipboardRunsSourceLanguageIsTheLastCountedElseTheUiLanguagesDefault)
{
    struct Case {
        const char* name;
        Json languages;
        const char* uiLanguage;
        const char* saved;
    };
    // The first row gives es although it has the highest count. With nothing counted the UI
    // language decides, Japanese giving ja, and a UI language without a default row ends at en.
    const std::vector<Case> cases {
        { "the last counted, not the most counted", Json { { "de", 2 }, { "it", 5 }, { "es", 1 } }, "French", "es" },
        { "a language not marked for recognition", Json { { "am", 2 } }, "French", "am" },
        { "nothing counted", Json { { "fr", 0 } }, "Japanese", "ja" },
        { "no languages", Json::object(), "Japanese", "ja" },
        { "a UI language without a default row", Json::object(), "Klingon", "en" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recognised.clear();
        errors = 0;
        store->EditAppData("language", std::string(c.uiLanguage));
        // No row expects de, so a run that failed to save a language would show up here.
        store->EditAppData("sourceLanguageCode", "de");
        server.Script({ 200, ExtractionBody("what the service read", 0.4, c.languages) });
        Platform::PlatformServices::Clipboard().SetText("pasted words");
        ocr->LaunchProcessing(true);
        ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
        EXPECT_EQ(errors, 0);
        EXPECT_EQ(recognised, std::vector<std::string> { "pasted words" });
        EXPECT_EQ(Setting("sourceLanguageCode"), c.saved);
        EXPECT_FLOAT_EQ(CloudServiceContentStore::globalConfidence, 1.0f);
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    }
}

TEST_F(RecognitionRunTest, TheImageRunLooksForItsAnswerOnceASecond)
{
    server.Script({ 200, ExtractionBody("x", 0.9, Json { { "fr", 1 } }) });
    const double launched = driver->clock().Now();
    RunImage();
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    // The answer is in well before 1 s; the run sees it at a check, each a second after the one before.
    const double waited = driver->clock().Now() - launched;
    const double check = Managers::OCRManager::kAnswerCheckSeconds;
    // The run does not look at once: its first check comes a full interval after the launch, less
    // a rounding margin.
    EXPECT_GE(waited, check - 1e-6);
    // What remains after the whole intervals must be under two steps: with a 1 s interval, 1.02 s
    // leaves 0.02 s. The small term inside floor makes 0.9999999 count as one interval instead of
    // leaving nearly a whole one.
    EXPECT_LT(waited - check * std::floor(waited / check + 1e-6), 2 * driver->step() + 1e-6);
}

TEST_F(RecognitionRunTest, TheClipboardRunWaitsTwoSecondsFirst)
{
    server.Script({ 200, ExtractionBody("x", 1, Json { { "fr", 1 } }) });
    Platform::PlatformServices::Clipboard().SetText("Salut");
    const double launched = driver->clock().Now();
    ocr->LaunchProcessing(true);
    // The answer is in well before 2 s; the run still waits them out.
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    // Only a lower limit is checked; when the run sees its answer after the first wait is not
    // fixed here.
    EXPECT_GE(driver->clock().Now() - launched, Managers::ClipboardManager::kFirstWaitSeconds - 1e-6);
}

TEST_F(RecognitionRunTest, AFailedClipboardRunClearsTheFlagAndKeepsTheLanguage)
{
    struct Case {
        const char* name;
        ScriptedResponse answer;
    };
    const std::vector<Case> cases {
        { "500", { 500, "internal" } },
        { "unreadable", { 200, "not json" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors = 0;
        recognised.clear();
        store->EditAppData("sourceLanguageCode", "it");
        // Set again in every round, because each failed run is expected to clear it.
        store->EditAppData("resultFromClipboard", true);
        server.Script(c.answer);
        Platform::PlatformServices::Clipboard().SetText("Ciao");
        LogCapture log;
        ocr->LaunchProcessing(true);
        ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(recognised.empty());
        // A failed run does not fall back to the UI language's default; the earlier code stays as
        // it was.
        EXPECT_EQ(Setting("sourceLanguageCode"), "it");
        EXPECT_FALSE(store->GetBoolAppDataValueFromKey("resultFromClipboard"));
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    }
}

TEST_F(RecognitionRunTest, AnEmptyClipboardSendsNothingAndEndsInError)
{
    Platform::PlatformServices::Clipboard().SetText("");
    // The flag is raised first to show that a run ending before any request still lowers it. A
    // flag left set would outlive the run it belongs to.
    store->EditAppData("resultFromClipboard", true);
    LogCapture log;
    ocr->LaunchProcessing(true);
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(recognised.empty());
    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("resultFromClipboard"));
    EXPECT_TRUE(ExtractionRequests().empty());
    EXPECT_TRUE(log.Contains("the clipboard holds no text"));
}

TEST_F(RecognitionRunTest, AClipboardRunWithNoAnswerEndsAtItsBound)
{
    server.Script({ .neverAnswer = true });
    Platform::PlatformServices::Clipboard().SetText("Hola");
    LogCapture log;
    ocr->LaunchProcessing(true);
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() > 0; }));
    // The same frame limit as for images, here from the clipboard's shorter bound of 30 s.
    const int frames = static_cast<int>(Managers::ClipboardManager::kTextRunBoundSeconds / driver->step()) + 60;
    for (int i = 0; i < frames && !RunEnded(); ++i)
        driver->Step();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Contains("no answer within 30 s"));
}

TEST_F(RecognitionRunTest, PastedTextAndAnImageAreNeverMerged)
{
    // Answers are used in the order scripted, so this one must be the image's and the next the
    // pasted text's.
    server.Script({ 200, ExtractionBody("image text", 0.9, Json { { "fr", 5 } }) });
    server.Script({ 200, ExtractionBody("ignored", 0.9, Json { { "en", 1 } }) });
    Platform::PlatformServices::Clipboard().SetText("pasted words");
    RunImage();
    // Launched with no frame in between, the very situation in which two images merge; here both
    // requests must go out.
    ocr->LaunchProcessing(true);
    ASSERT_TRUE(StepUntil([&] { return recognised.size() == 2; }));
    // The image reports first because the clipboard run waits out its two seconds. "ignored"
    // appears nowhere, as only the language of that answer is used.
    EXPECT_EQ(recognised, (std::vector<std::string> { "image text", "pasted words" }));
    auto requests = ExtractionRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(Json::parse(requests[0].body)["input_type"], "image");
    EXPECT_EQ(Json::parse(requests[1].body)["input_type"], "text");
}
