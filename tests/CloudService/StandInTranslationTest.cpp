// The cloud-service layer against quilbo-services' own Translate (Apertium) and Comprehend (CLD2), started
// in-process with a key pair: what the reader gets back, and a pair the service lacks ending as a failure.

#include "Engine/Core/StaticStores.h"
#include "Scripts/Tools/CloudService/CloudNLP/AwsComprehendNLP.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/CloudService/CloudTranslator/AwsTranslate.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Services/AwsStandInFixture.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <algorithm>
#include <cctype>

namespace CloudService = Corvane::Scripts::Tools::CloudService;
using CloudService::CloudServiceContentStore;
using CloudService::CloudNLP::AwsComprehendNLP;
using CloudService::CloudTranslator::AwsTranslate;
using CloudService::Sender::AwsSender;

namespace {

// Runs cloud providers against a local service and reads the outcome from static fields of
// CloudServiceContentStore, since the tasks hand back only completion or failure here. SetUp
// starts the service, clears the process-wide stores, loads the languages and then makes AwsSender
// take its settings from Config(). Translate places the language pair in the store before starting
// the task, then steps frames until the task ends. TearDown clears the stores again, so one test's
// text or languages do not reach the next.
class StandInTranslationTest : public Tests::AwsStandInFixture {
protected:
    void SetUp() override
    {
        AwsStandInFixture::SetUp();
        StartService();
        Engine::StaticStores::ResetAll();
        Corvane::Scripts::Tools::Language::QuilboLanguage::InitLanguagesFromStorage();
        // The lambda holds the fixture's pointer, so nothing may call it once this test object is
        // gone.
        AwsSender::clientConfigSource = [this] { return Config(); };
    }
    void TearDown() override
    {
        Engine::StaticStores::ResetAll();
        AwsStandInFixture::TearDown();
    }

    // Translates on the runtime as the translation start does; false when the task failed.
    bool Translate(const std::string& text, const std::string& source, const std::string& target)
    {
        CloudServiceContentStore::sourceLanguage = source;
        CloudServiceContentStore::targetLanguage = target;
        AwsTranslate translate;
        auto task = translate.StartTranslation(text);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A timeout is recorded here and also returns false, so it cannot pass for an
        // expected failure.
        EXPECT_TRUE(driver.RunUntilRealtime([&] { return task.IsCompleted(); }, std::chrono::seconds(120)));
        return task.IsCompleted() && !task.IsFaulted();
    }

    static std::string Lower(std::string text)
    {
        // The unsigned char parameter matters: bytes of "é" can be negative as plain char, and
        // std::tolower is undefined for those.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    }

    Tests::LogCapture log;
    Tests::FrameDriver driver;
};

}

TEST_F(StandInTranslationTest, AFrenchTextComesBackInEnglishAndInSpanish)
{
    const std::string french = "Le chat dort sur le canapé.";
    struct Case {
        const char* target;
        const char* word; // a known word of the translation
    };
    for (const Case& c : { Case { "en", "cat" }, Case { "es", "gato" } }) {
        SCOPED_TRACE(c.target);
        ASSERT_TRUE(Translate(french, "fr", c.target)) << log.Joined();
        const std::string translated = Lower(CloudServiceContentStore::translatedHumanContent);
        EXPECT_NE(translated, Lower(french));
        // "chat" does not contain "cat", so untouched French cannot satisfy this check.
        EXPECT_NE(translated.find(c.word), std::string::npos) << translated;
        EXPECT_EQ(translated.find("chat"), std::string::npos) << translated;
    }
}

TEST_F(StandInTranslationTest, APairTheServiceLacksEndsAsAFailureAndKeepsThePreviousTranslation)
{
    CloudServiceContentStore::translatedHumanContent = "earlier translation";
    EXPECT_FALSE(Translate("Le chat dort.", "fr", "de"));
    EXPECT_EQ(CloudServiceContentStore::translatedHumanContent, "earlier translation");
    EXPECT_TRUE(log.Contains("UnsupportedLanguagePairException")) << log.Joined();
}

TEST_F(StandInTranslationTest, ComprehendFindsFrenchAndHebrewInTheAppsCode)
{
    struct Case {
        const char* text;
        const char* stored;
    };
    const Case cases[] = {
        { "Les enfants marchent vers l'école chaque matin et parlent des jeux de la journée.", "fr" },
        { "הילדים הולכים לבית הספר בכל בוקר ומדברים על המשחקים של היום.", "iw" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        AwsComprehendNLP nlp;
        // "en" is neither expected answer, so echoing the argument would fail both cases.
        auto task = nlp.SendTextToAnalyze(c.text, "en");
        ASSERT_TRUE(driver.RunUntilRealtime([&] { return task.IsCompleted(); }, std::chrono::seconds(60)));
        ASSERT_FALSE(task.IsFaulted()) << log.Joined();
        // The store is not cleared between cases: appending would give "fr" and "iw" on the second
        // pass and fail.
        EXPECT_EQ(CloudServiceContentStore::languages, std::vector<std::string> { c.stored });
    }
}
