/*
 * Feeds service answers straight into the image and text strategies, without a network, and checks
 * what reaches the static content store and the language tally. A readable 200 answer sets the
 * strategy's result and the stored text, languages and confidence; a refused one leaves the result
 * empty. The two strategies read the same body differently: images rank languages by count, while
 * text keeps the last one counted at least once.
 */
#include "Recognition/RecognitionFixture.h"
#include "Scripts/Tools/WebService/OcrRequestStrategy.h"
#include "Scripts/Tools/WebService/TextLanguageRequestStrategy.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace Tests;
using CloudService::CloudServiceContentStore;
using Json = nlohmann::ordered_json;
using Strings = std::vector<std::string>;

namespace {

// The store and the tally are static and outlive a strategy, so they are reset on both sides of
// each case.
struct ExtractionAnswerTest : testing::Test {
    void SetUp() override { ResetRecognitionState(); }
    void TearDown() override { ResetRecognitionState(); }
};

}

TEST_F(ExtractionAnswerTest, ImageAnswersOrderLanguagesByCount)
{
    struct Case {
        const char* languages;
        Strings expected;
    };
    // Higher counts come first and ties keep the answer's order, so fr 2, en 2 stays fr, en.
    // Counts of zero or below are left out, and an empty list is still a valid answer.
    const std::vector<Case> cases {
        { R"({"fr": 3, "en": 5})", { "en", "fr" } },
        { R"({"fr": 2, "en": 2})", { "fr", "en" } },
        { R"({"de": 0})", {} },
        { R"({"de": -4, "it": 1})", { "it" } },
        { R"({})", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languages);
        OcrRequestStrategy strategy;
        strategy.HandleResponse("200", ExtractionBody("texte", 0.5, Json::parse(c.languages)));
        EXPECT_TRUE(strategy.result.has_value());
        EXPECT_EQ(CloudServiceContentStore::languages, c.expected);
    }
}

TEST_F(ExtractionAnswerTest, HugeCountsAreAddedInOneSaturatingStep)
{
    OcrRequestStrategy strategy;
    // A loop of two thousand million steps would hang the page; counts beyond the int range saturate.
    strategy.HandleResponse("200", ExtractionBody("x", 0.5, Json::parse(R"({"fr": 2000000000, "en": 99999999999999999999, "de": 7})")));
    ASSERT_TRUE(strategy.result.has_value());
    // Ranked by count, the saturated "en" leads. The tally's entries below stay in order of
    // arrival, which is why "fr" is entry 0 there.
    EXPECT_EQ(CloudServiceContentStore::languages, (Strings { "en", "fr", "de" }));
    // A reference, so the check after the second answer sees the updated tally.
    const auto& tally = Language::GoogleVisionLanguages::languageOccurences.Entries();
    ASSERT_EQ(tally.size(), 3u);
    EXPECT_EQ(tally[0].second, 2000000000);
    EXPECT_EQ(tally[1].second, std::numeric_limits<int>::max());

    // The text road adds to the tally without clearing it: the sum saturates too.
    TextLanguageRequestStrategy text;
    // 2000000000 + 2000000000 is 4000000000, above the int limit of 2147483647, so the sum must
    // stop at that limit instead of wrapping to a negative count.
    text.HandleResponse("200", ExtractionBody("x", 0.5, Json::parse(R"({"fr": 2000000000})")));
    EXPECT_EQ(tally[0].second, std::numeric_limits<int>::max());
}

TEST_F(ExtractionAnswerTest, AnAnswerNamingThousandsOfCodesKeepsTheFirstOnesAndTheirCounts)
{
    using Language::WordLanguageTally;
    // Written as text: building so large an ordered object member by member is itself quadratic.
    std::string languages = "{";
    // Each entry ends in a comma, which the repeated "x3" after the loop relies on to close the
    // object as valid JSON.
    for (int k = 0; k < 40000; ++k)
        languages += "\"x" + std::to_string(k) + "\": 1, ";
    // Named twice: the answer's last count.
    languages += "\"x3\": 8}";
    const std::string body = R"({"humanized_output_content": "texte", "global_confidence": 0.5, "output_languages": )" + languages + "}";
    LogCapture log;
    OcrRequestStrategy strategy;
    strategy.HandleResponse("200", body);
    ASSERT_TRUE(strategy.result.has_value());
    const auto& kept = CloudServiceContentStore::languages;
    ASSERT_EQ(kept.size(), WordLanguageTally::kMaxCodes);
    // "x3" has 8 and the other codes 1, so it moves to the front and the rest follow in order of
    // arrival. The last code kept is therefore the one that filled the final place.
    EXPECT_EQ(kept[0], "x3");
    EXPECT_EQ(kept[1], "x0");
    EXPECT_EQ(kept.back(), "x" + std::to_string(WordLanguageTally::kMaxCodes - 1));
    const auto& tally = Language::GoogleVisionLanguages::languageOccurences;
    EXPECT_EQ(tally.CountOf("x3"), 8);
    EXPECT_EQ(tally.CountOf("x39999"), 0);

    // The full tally still counts the codes it keeps.
    TextLanguageRequestStrategy text;
    // "x5" already has a place and goes from 1 to 1 + 3 = 4. "new" finds the tally full and is not
    // added, whatever its count.
    text.HandleResponse("200", ExtractionBody("x", 0.5, Json::parse(R"({"x5": 3, "new": 4})")));
    EXPECT_EQ(tally.CountOf("x5"), 4);
    EXPECT_EQ(tally.CountOf("new"), 0);
    EXPECT_EQ(tally.Entries().size(), WordLanguageTally::kMaxCodes);
    const auto lines = log.Lines();
    // Both answers name codes that are dropped, yet the notice is expected once over the two of
    // them, so a long answer cannot flood the log.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.find("the further ones are dropped") != std::string::npos; }), 1);
}

TEST_F(ExtractionAnswerTest, ImageAnswerThatIsNot200KeepsThePreviousRecognition)
{
    // Values no default would match, so finding them afterwards shows they were left alone.
    CloudServiceContentStore::languages = { "es" };
    CloudServiceContentStore::globalConfidence = 0.75f;
    LogCapture log;
    OcrRequestStrategy strategy;
    strategy.HandleResponse("204", "");
    EXPECT_FALSE(strategy.result.has_value());
    EXPECT_EQ(CloudServiceContentStore::humanContent, "");
    EXPECT_EQ(CloudServiceContentStore::languages, Strings { "es" });
    EXPECT_FLOAT_EQ(CloudServiceContentStore::globalConfidence, 0.75f);
}

TEST_F(ExtractionAnswerTest, UnreadableAnswersStoreNothing)
{
    // Each body breaks one condition: the root is not an object, the JSON is cut short, a member
    // is missing, or a member or a count has the wrong type.
    const std::vector<const char*> bodies {
        "[1, 2]",
        "{",
        R"({"global_confidence": 0.5, "output_languages": {}})",
        R"({"humanized_output_content": "x", "output_languages": {}})",
        R"({"humanized_output_content": "x", "global_confidence": 0.5})",
        R"({"humanized_output_content": 4, "global_confidence": 0.5, "output_languages": {}})",
        R"({"humanized_output_content": "x", "global_confidence": "high", "output_languages": {}})",
        R"({"humanized_output_content": "x", "global_confidence": 0.5, "output_languages": {"fr": null}})",
        R"({"humanized_output_content": "x", "global_confidence": 0.5, "output_languages": ["fr"]})",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        // Set again for each body, so a value stored by one cannot affect the check of the next.
        // Both strategies must refuse the body before writing, or "earlier" would be lost.
        CloudServiceContentStore::humanContent = "earlier";
        CloudServiceContentStore::languages = { "es" };
        LogCapture log;
        OcrRequestStrategy image;
        image.HandleResponse("200", body);
        TextLanguageRequestStrategy text;
        text.HandleResponse("200", body);
        EXPECT_FALSE(image.result.has_value());
        EXPECT_FALSE(text.result.has_value());
        EXPECT_EQ(CloudServiceContentStore::humanContent, "earlier");
        EXPECT_EQ(CloudServiceContentStore::languages, Strings { "es" });
    }
}

// Position decides here and not size: in fr 30, en 1, de 0 the zero is skipped and "en" wins as
// the last one counted. The answer's confidence of 0.4 is replaced by 1.
TEST_F(ExtractionAnswerTest, TextAnswersKeepTheLastLanguageCountedAtLeastOnceAndConfidenceOne)
{
    struct Case {
        const char* languages;
        Strings expected;
    };
    const std::vector<Case> cases {
        { R"({"fr": 3, "en": 1})", { "en" } },
        { R"({"fr": 30, "en": 1, "de": 0})", { "en" } },
        { R"({"fr": 0})", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languages);
        TextLanguageRequestStrategy strategy;
        strategy.HandleResponse("200", ExtractionBody("service text", 0.4, Json::parse(c.languages)));
        EXPECT_TRUE(strategy.result.has_value());
        EXPECT_EQ(CloudServiceContentStore::languages, c.expected);
        EXPECT_FLOAT_EQ(CloudServiceContentStore::globalConfidence, 1.0f);
        EXPECT_EQ(CloudServiceContentStore::humanContent, "service text");
    }
}

TEST_F(ExtractionAnswerTest, AFailedTextAnswerLogsItsBodyAndStoresNothing)
{
    CloudServiceContentStore::languages = { "es" };
    LogCapture log;
    TextLanguageRequestStrategy strategy;
    // The body is not JSON, so its appearance in the log shows that the raw answer is reported.
    strategy.HandleResponse("500", "service unavailable");
    EXPECT_FALSE(strategy.result.has_value());
    EXPECT_TRUE(log.Contains("service unavailable"));
    EXPECT_EQ(CloudServiceContentStore::languages, Strings { "es" });
}

TEST_F(ExtractionAnswerTest, StrategiesServeOnlyPut)
{
    LogCapture log;
    Tests::FrameDriver driver;
    auto strategy = std::make_shared<OcrRequestStrategy>();
    auto* owner = Engine::GameObject::Create("Owner")->AddComponent<Managers::WebServiceManager>();
    // No frame is stepped in this case, so the message has to appear without waiting for one.
    // ocrFinished stays false because neither request runs a recognition.
    static_cast<void>(owner->StartCoroutine(strategy->GetDataRequest("https://example.org")));
    static_cast<void>(owner->StartCoroutine(strategy->PostDataRequest("https://example.org", "{}")));
    EXPECT_TRUE(log.Contains("not implemented"));
    EXPECT_FALSE(strategy->ocrFinished);
}
