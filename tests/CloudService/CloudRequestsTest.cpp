// AwsTranslate and AwsComprehendNLP on the runtime: the request runs on a worker while frames go on, the store is
// written on the main thread when the answer is back, a failure leaves the store alone, and an answer for an
// object that is gone is dropped.

#include "Engine/Core/StaticStores.h"
#include "Engine/Core/Time.h"
#include "Scripts/Tools/CloudService/CloudNLP/AwsComprehendNLP.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/CloudService/CloudTranslator/AwsTranslate.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Support/AwsFakeServices.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>


namespace CloudService = Corvane::Scripts::Tools::CloudService;
using CloudService::CloudServiceContentStore;
using CloudService::CloudNLP::AwsComprehendNLP;
using CloudService::CloudTranslator::AwsTranslate;
using CloudService::Sender::AwsSender;
using Tests::AwsFakeService;
using Json = nlohmann::ordered_json;

namespace {

// These tests drive the translation and language identification calls against a local fake of the
// AWS services. Each test fills the static CloudServiceContentStore, starts a request, and turns
// frames through Finish until its task completes. It then compares the store and the recorded
// request with what was expected. Fake behaviour and store values must be in place before the
// request starts, because the work begins with the call.
class CloudRequestsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::StaticStores::ResetAll();
        Corvane::Scripts::Tools::Language::QuilboLanguage::InitLanguagesFromStorage();
        aws.Start();
        // The lambda captures the fixture and asks the fake for its configuration whenever it is
        // called, so it is usable only while this fixture lives.
        AwsSender::clientConfigSource = [this] {
            auto config = aws.ClientConfig();
            // This limit is what ends a request to a service that stays silent: the task faults
            // after about 400 ms instead of keeping the test waiting.
            config.totalTimeout = std::chrono::milliseconds(400);
            return config;
        };
    }
    void TearDown() override { Engine::StaticStores::ResetAll(); }

    // Turns frames while it waits, since the part of a request that runs on the main thread needs
    // them; blocking on the task here would hold that part up.
    template<typename T>
    bool Finish(const Engine::Task<T>& task) { return driver.RunUntilRealtime([&] { return task.IsCompleted(); }); }

    // Needs at least one recorded request, as back() on an empty list is undefined. Call it after
    // Finish, when the newest entry belongs to the request under test.
    Json LastSent(AwsFakeService service) const { return Json::parse(aws.Requests(service).back().body); }

    Tests::LogCapture log;
    Tests::FrameDriver driver;
    Tests::AwsFakeServices aws;
};

}

TEST_F(CloudRequestsTest, TheTranslationGoesFromTheStoresSourceToItsTargetAndIsStoredOnTheMainThread)
{
    struct Case {
        const char* source;
        std::vector<std::string> detected;
        const char* target;
        const char* sentSource;
    };
    // With "N/A" as source and nothing detected, "en" is sent. In the second case the chosen "de"
    // wins over the detected "fr".
    const Case cases[] = {
        { "N/A", {}, "fr", "en" },
        { "de", { "fr" }, "en", "de" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        CloudServiceContentStore::sourceLanguage = c.source;
        CloudServiceContentStore::languages = c.detected;
        CloudServiceContentStore::targetLanguage = c.target;
        // The fake echoes the text it received, so the expected result also proves that "Guten
        // Tag" reached the service unchanged.
        aws.SetTranslation([](const std::string& text, const std::string&, const std::string&) { return "translated: " + text; });
        AwsTranslate translate;
        auto task = translate.StartTranslation("Guten Tag");
        // The call returns before the answer: the page goes on meanwhile.
        EXPECT_FALSE(task.IsCompleted());
        ASSERT_TRUE(Finish(task));
        ASSERT_FALSE(task.IsFaulted());
        EXPECT_EQ(CloudServiceContentStore::translatedHumanContent, "translated: Guten Tag");
        Json sent = LastSent(AwsFakeService::Translate);
        EXPECT_EQ(sent["SourceLanguageCode"], c.sentSource);
        EXPECT_EQ(sent["TargetLanguageCode"], c.target);
        // The translator reports the source code it sent: for the "N/A" case that is "en", not the
        // placeholder from the store.
        EXPECT_EQ(translate.GetLastLanguageDetected(), c.sentSource);
    }
}

TEST_F(CloudRequestsTest, AFailedOrSilentTranslationFaultsAndKeepsThePreviousTranslation)
{
    CloudServiceContentStore::sourceLanguage = "fr";
    CloudServiceContentStore::targetLanguage = "en";
    CloudServiceContentStore::translatedHumanContent = "earlier translation";
    for (bool silent : { false, true }) {
        SCOPED_TRACE(silent ? "silent" : "refused");
        // The fake keeps its settings between passes, so the refusal of the first is cleared
        // before the second asks for silence.
        aws.ClearFailures();
        if (silent)
            aws.NeverAnswer(AwsFakeService::Translate);
        else
            aws.Fail(AwsFakeService::Translate, { 400, "UnsupportedLanguagePairException", "fr to en" });
        AwsTranslate translate;
        auto task = translate.StartTranslation("Le chat");
        // Read before Finish turns any frame. From a start at frame 10, the check below needs
        // frame 12 or later, which a wait that blocked the main thread would not reach.
        const int frameAtStart = Engine::Time::frameCount();
        ASSERT_TRUE(Finish(task));
        EXPECT_TRUE(task.IsFaulted());
        EXPECT_EQ(CloudServiceContentStore::translatedHumanContent, "earlier translation");
        if (silent) // the frames went on while the service said nothing
            EXPECT_GT(Engine::Time::frameCount(), frameAtStart + 1);
    }
}

TEST_F(CloudRequestsTest, AnAnswerForATranslatorThatIsGoneIsDropped)
{
    CloudServiceContentStore::sourceLanguage = "fr";
    CloudServiceContentStore::targetLanguage = "en";
    auto translate = std::make_unique<AwsTranslate>();
    auto task = translate->StartTranslation("Le chat");
    // No frame has been turned since the start, so the translator is destroyed before the main
    // thread can handle the answer. The task is held separately and can still be waited for.
    translate.reset();
    ASSERT_TRUE(Finish(task));
    // Dropping the answer counts as a normal end, not as a failure.
    EXPECT_FALSE(task.IsFaulted());
    // Shows that the request did go out, so the empty translation below comes from the dropped
    // answer and not from a call that was never made.
    EXPECT_EQ(aws.Requests(AwsFakeService::Translate).size(), 1u);
    EXPECT_EQ(CloudServiceContentStore::translatedHumanContent, "");

    auto nlp = std::make_unique<AwsComprehendNLP>();
    auto analysis = nlp->SendTextToAnalyze("Le chat dort.", "fr");
    nlp.reset();
    ASSERT_TRUE(Finish(analysis));
    // A handled answer would leave one entry here, if need be the "fr" passed as second argument.
    EXPECT_TRUE(CloudServiceContentStore::languages.empty());
}

TEST_F(CloudRequestsTest, LanguageIdentificationSendsThreeHundredCodePointsAndStoresOneKnownLanguage)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, double>> answer;
        std::string stored;
    };
    // "es" is known and has the higher score, so it is stored. For "xx" and for an empty answer
    // the second argument of the call, "ja", is stored instead.
    const Case cases[] = {
        { "a language of the service", { { "es", 0.8 }, { "fr", 0.2 } }, "es" },
        { "a language the service lacks", { { "xx", 0.9 } }, "ja" },
        { "no language", {}, "ja" },
    };
    // 1,000 characters of two bytes each: a cut on bytes would send 150 characters, or half of one.
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "é";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aws.SetDominantLanguages(c.answer);
        AwsComprehendNLP nlp;
        auto task = nlp.SendTextToAnalyze(text, "ja");
        ASSERT_TRUE(Finish(task));
        ASSERT_FALSE(task.IsFaulted());
        // Comparing the whole list shows that each answer replaces the entry of the previous case
        // rather than adding to it.
        EXPECT_EQ(CloudServiceContentStore::languages, std::vector<std::string> { c.stored });
        // 300 code points of two bytes each make the 600 bytes expected here.
        EXPECT_EQ(LastSent(AwsFakeService::Comprehend)["Text"], text.substr(0, 600));
    }

    // "de" differs from the "ja" left by the loop and from the "en" passed below, so a fallback
    // stored on failure would show.
    CloudServiceContentStore::languages = { "de" };
    aws.Fail(AwsFakeService::Comprehend, { 500, "InternalServerException", "down" });
    AwsComprehendNLP nlp;
    auto failed = nlp.SendTextToAnalyze("Hallo", "en");
    ASSERT_TRUE(Finish(failed));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(CloudServiceContentStore::languages, std::vector<std::string> { "de" });
}
