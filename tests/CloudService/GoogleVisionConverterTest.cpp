// The Google road without a service: the block confidence (perimeter weights, overlapping paragraphs, the cases
// that would divide by zero), the text converter along the symbols' breaks, and what the client sends and how it
// reads the answers (hints, page, a per-image error in a 200 answer, a blank image on the file road, time-outs).

#include "Engine/Core/StaticStores.h"
#include "Platform/Google/VisionClient.h"
#include "Scripts/Tools/CloudService/CloudOCR/GoogleVisionOCR.h"
#include "Scripts/Tools/CloudService/CloudOCR/Humanizer/GoogleVisionContentHumanizer.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Language/GoogleVisionLanguages.h"
#include "Support/LogCapture.h"
#include "Support/ServiceAccountKey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

namespace CloudService = Corvane::Scripts::Tools::CloudService;
using CloudService::CloudServiceContentStore;
using CloudService::CloudOCR::GoogleVisionOCR;
using CloudService::CloudOCR::Humanizer::GoogleVisionContentHumanizer;
using namespace Platform::Google;

namespace {

// Hand-built annotations go through the confidence calculation and the text converter, and a
// client with a scripted send function covers requests and answers. The calculation and the
// converter leave results in static stores, so the tests run them first and read the stores
// afterwards. Boxes list their corners from the top left through top right and bottom right to
// bottom left, with the normalised list left empty. In the client tests every request is recorded
// in order, the token exchange before the annotation call.
VisionBoundingPoly PixelBox(int left, int top, int right, int bottom)
{
    return { { { left, top }, { right, top }, { right, bottom }, { left, bottom } }, {} };
}

// The paragraphs get boxes but no words, because the confidence calculation is tested on geometry
// alone. Both box arguments are taken by value, so moving out of them leaves the caller's objects
// untouched.
VisionBlock Block(float confidence, VisionBoundingPoly box, std::vector<VisionBoundingPoly> paragraphBoxes)
{
    VisionBlock block { std::move(box), {}, confidence };
    for (auto& paragraphBox : paragraphBoxes)
        block.paragraphs.push_back({ std::move(paragraphBox), {} });
    return block;
}

class GoogleVisionConverterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::StaticStores::ResetAll();
        // A marker that none of the tests expects as a score, so a calculation that leaves the
        // store alone is noticed.
        CloudServiceContentStore::globalConfidence = 0.42f;
    }
    void TearDown() override { Engine::StaticStores::ResetAll(); }

    // The score is read back from the store, not returned by the calculation. The same call also
    // fills numberOfIntersectionsPerBlock, which the tests read right after it.
    static float Confidence(VisionTextAnnotation annotation)
    {
        GoogleVisionOCR::GetConfidenceInformations(annotation);
        return CloudServiceContentStore::globalConfidence;
    }
};

TEST_F(GoogleVisionConverterTest, ConfidenceWeighsBlocksByPerimeterAndLowersOverlappingParagraphs)
{
    // Two blocks of equal perimeter, no overlap: the mean.
    VisionPage page { 1000, 1000, {} };
    // The block measures 100 by 50, a perimeter of 300, as does the next one, so each weighs
    // 300/600 = 0.5. The paragraphs end at 20 and start at 30, which leaves a gap between them.
    page.blocks.push_back(Block(0.9f, PixelBox(0, 0, 100, 50), { PixelBox(0, 0, 100, 20), PixelBox(0, 30, 100, 50) }));
    page.blocks.push_back(Block(0.7f, PixelBox(0, 100, 100, 150), { PixelBox(0, 100, 100, 150) }));
    // 0.9 * 0.5 + 0.7 * 0.5 = 0.8. The annotation holds a copy of the page, so the page can be
    // altered for the next step.
    EXPECT_NEAR(Confidence({ { page }, "" }), 0.8f, 1e-6);
    EXPECT_EQ(CloudServiceContentStore::numberOfIntersectionsPerBlock, (std::vector<int32_t> { 0, 0 }));

    // The first block's two paragraphs overlap: its half share is multiplied by e^(-1/2).
    page.blocks[0].paragraphs[1].boundingBox = PixelBox(50, 10, 150, 40);
    // The corner (50, 10) of the moved paragraph now lies inside the first one. The block boxes
    // are unchanged, so the weights stay at one half: 0.45 * 0.6065 + 0.35 is about 0.623.
    EXPECT_NEAR(Confidence({ { page }, "" }), 0.9 * 0.5 * std::exp(-0.5) + 0.7 * 0.5, 1e-6);
    // The overlapping pair counts once, not once for each paragraph, and a block without overlaps
    // still has its entry of 0.
    EXPECT_EQ(CloudServiceContentStore::numberOfIntersectionsPerBlock, (std::vector<int32_t> { 1, 0 }));

    // Normalised boxes when a block has no pixel corners; a block without paragraphs is not lowered.
    VisionPage normalised { 1000, 1000, {} };
    VisionBoundingPoly unit { {}, { { 0, 0 }, { 0.5f, 0 }, { 0.5f, 0.5f }, { 0, 0.5f } } };
    normalised.blocks.push_back(Block(0.6f, unit, {}));
    // A sole block carries the whole weight whatever its perimeter, so the score is its own
    // confidence. Had the normalised corners been ignored, the perimeter would be zero and the
    // score 0.
    EXPECT_NEAR(Confidence({ { normalised }, "" }), 0.6f, 1e-6);
}

TEST_F(GoogleVisionConverterTest, NothingToWeighScoresNoneNotThePreviousScore)
{
    VisionPage sizeless { 1000, 1000, {} };
    // Neither pixel nor normalised corners, so the perimeters add up to zero although the block
    // has a confidence of 0.9.
    sizeless.blocks.push_back(Block(0.9f, {}, { {} }));
    const struct {
        const char* what;
        VisionTextAnnotation annotation;
    } cases[] = {
        { "no page", {} },
        { "a page without blocks", { { VisionPage { 1000, 1000, {} } }, "" } },
        { "blocks without any box", { { sizeless }, "" } },
    };
    for (const auto& c : cases) {
        // Set again for each case: the first one leaves 0 in the store, which would hide a later
        // case that writes nothing.
        CloudServiceContentStore::globalConfidence = 0.42f;
        // The exact comparison also catches a division of zero by zero, since NaN is equal to
        // nothing.
        EXPECT_EQ(Confidence(c.annotation), 0.0f) << c.what;
    }
}

TEST_F(GoogleVisionConverterTest, BoxesIntersectOnlyWhenOneHoldsACornerOfTheOther)
{
    // Each box holds a corner of the other: (5, 5) lies in the first and (10, 10) in the second.
    EXPECT_TRUE(GoogleVisionOCR::BoundingBoxesIntersect(PixelBox(0, 0, 10, 10), PixelBox(5, 5, 15, 15)));
    // With nested boxes only the outer one holds corners of the other, so a single direction has
    // to be enough.
    EXPECT_TRUE(GoogleVisionOCR::BoundingBoxesIntersect(PixelBox(0, 0, 10, 10), PixelBox(2, 2, 4, 4)));
    EXPECT_FALSE(GoogleVisionOCR::BoundingBoxesIntersect(PixelBox(0, 0, 10, 10), PixelBox(20, 0, 30, 10)));
    // A cross: neither holds a corner of the other.
    EXPECT_FALSE(GoogleVisionOCR::BoundingBoxesIntersect(PixelBox(0, 4, 20, 6), PixelBox(8, 0, 12, 20)));
}

// Makes one symbol per byte, so the text must be plain ASCII, and not empty because back() needs a
// symbol. Only the last symbol carries a break, which is where the converter learns what follows
// the word.
VisionWord Word(const std::string& text, VisionBreakType lastBreak, const std::string& language = "fr")
{
    VisionWord word;
    word.detectedLanguages = { language };
    for (size_t i = 0; i < text.size(); ++i)
        word.symbols.push_back({ text.substr(i, 1), std::nullopt });
    word.symbols.back().detectedBreak = lastBreak;
    return word;
}

// One paragraph without a box: the conversion under test follows words and breaks, not positions.
VisionBlock TextBlock(std::vector<VisionWord> words)
{
    VisionBlock block;
    block.paragraphs.push_back({ {}, std::move(words) });
    return block;
}

TEST_F(GoogleVisionConverterTest, TextFollowsTheBreaksAndJoinsHyphenatedWordsAcrossBlocks)
{
    using B = VisionBreakType;
    VisionPage page;
    // "Le ca-" ends the first block on a hyphen before a line break; "-" is its own word as Vision gives it.
    page.blocks.push_back(TextBlock({ Word("Le", B::Space), Word("ca", B::Hyphen), Word("-", B::LineBreak) }));
    page.blocks.push_back(TextBlock({ Word("deau", B::Space, "en"), Word("est", B::Space), Word("beau.", B::Space),
        Word("Fin", B::EolSureSpace) }));
    page.blocks.push_back(TextBlock({ Word("Un", B::Space), Word("mot", B::EolSureSpace) }));

    const std::string text = GoogleVisionContentHumanizer().HumanizeContent({ { page }, "" }, false);

    // "ca" and "deau" join with the hyphen dropped, and no blank line separates the first two
    // blocks. Inside the second block a blank line follows "beau. " even though its break is a
    // plain space.
    EXPECT_EQ(text, "Le cadeau est beau. \n\nFin \n\nUn mot \n\n");
    // Every word of the input counts, including the lone "-" and both halves of "cadeau": 3 + 4 +
    // 2 = 9.
    EXPECT_EQ(CloudServiceContentStore::wordCount, 9);
    EXPECT_EQ(CloudServiceContentStore::lineCount, 0);
    // The converter leaves this list empty; the languages of the words go to GoogleVisionLanguages
    // instead, each once and in order of first appearance, so "en" from "deau" comes second.
    EXPECT_EQ(CloudServiceContentStore::languages, std::vector<std::string> {});
    EXPECT_EQ(Corvane::Scripts::Tools::Language::GoogleVisionLanguages::GetContentLanguages(),
        (std::vector<std::string> { "fr", "en" }));
}

// The client against a scripted send: the token exchange, then one annotation answer.
class VisionClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("vision-client-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        key = folder / "key.json";
        pem = Tests::NewRsaKeyPem();
        // The token address written into the key file decides where the client sends its exchange;
        // the first test checks that it is used.
        Tests::WriteServiceAccountKey(key.string(), pem, "https://oauth2.example.test/token");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Builds a client whose send function answers from the arguments instead of the network. It
    // copies the answer but reaches the request list through the fixture, so the client must not
    // outlive the test.
    VisionClient Client(std::string annotationAnswer, bool timesOut = false)
    {
        VisionClientConfig config;
        config.endpointUrl = "https://vision.example.test";
        config.credentialsFile = key;
        config.send = [this, annotationAnswer, timesOut](const Platform::HttpRequest& request) {
            // Recorded before any answer is chosen, so a request that times out is listed too.
            sent.push_back(request);
            Platform::HttpResponse response;
            // Only the annotation call can time out. The token exchange still succeeds, which
            // places the failure in the step under test.
            if (timesOut && request.url.find("annotate") != std::string::npos) {
                response.timedOut = true;
                return response;
            }
            response.outcome = Platform::HttpOutcome::Success;
            response.status = "200";
            // The address tells the two calls apart: one ending in "/token" gets the access token,
            // any other gets the scripted answer.
            response.body = request.url.ends_with("/token") ? R"({"access_token":"ya29.test","expires_in":3600})"
                                                            : annotationAnswer;
            return response;
        };
        return VisionClient(config);
    }

    // Gives an empty string when the header is absent, so a comparison with the expected bearer
    // value fails cleanly.
    static std::string Authorization(const Platform::HttpRequest& request)
    {
        for (const auto& [name, value] : request.headers)
            if (Platform::HttpRequest::SameHeaderName(name, "Authorization"))
                return value;
        return {};
    }

    // For annotation requests, whose bodies are JSON. An index past the end throws through at()
    // instead of reading outside the list.
    nlohmann::json SentBody(size_t i) const { return nlohmann::json::parse(sent.at(i).body); }

    std::filesystem::path folder;
    std::filesystem::path key;
    std::string pem;
    // Grows across all clients made in one test and starts empty in the next, as each test has its
    // own fixture.
    std::vector<Platform::HttpRequest> sent;
    Tests::LogCapture log;
};

TEST_F(VisionClientTest, SendsTheHintsThePageAndTheTokenItWasGiven)
{
    // An empty response object means a blank image: the call succeeds and the annotation has no
    // pages.
    auto image = Client(R"({"responses":[{}]})").AnnotateImage("jpeg bytes", { "t-i0-handwrit" });
    ASSERT_TRUE(image) << image.error;
    EXPECT_TRUE(image.annotation->pages.empty());
    // File answers are nested one level deeper, with an outer entry for the file and an inner one
    // for each page image.
    auto file = Client(R"({"responses":[{"responses":[{}]}]})").AnnotateFile("%PDF", 3, { "t-i0-handwrit" });
    ASSERT_TRUE(file) << file.error;

    // Two clients with two requests each: a new client fetches its own token, so entries 0 and 2
    // are exchanges and 1 and 3 annotations. The assertion also guards the indexing below.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].url, "https://oauth2.example.test/token");
    EXPECT_EQ(sent[1].url, "https://vision.example.test/v1/images:annotate");
    EXPECT_EQ(sent[3].url, "https://vision.example.test/v1/files:annotate");
    for (size_t i : { 1u, 3u }) {
        EXPECT_EQ(Authorization(sent[i]), "Bearer ya29.test");
        EXPECT_EQ(SentBody(i)["requests"][0]["imageContext"]["languageHints"], nlohmann::json::array({ "t-i0-handwrit" }));
        EXPECT_EQ(SentBody(i)["requests"][0]["features"][0]["type"], "DOCUMENT_TEXT_DETECTION");
        // The helper sets no time limit in the configuration, so this is the client's default of
        // 30 seconds.
        EXPECT_EQ(sent[i].totalTimeout, std::chrono::milliseconds(30000));
    }
    // The page number goes out exactly as passed, without a shift to counting from zero, and as a
    // list.
    EXPECT_EQ(SentBody(3)["requests"][0]["pages"], nlohmann::json::array({ 3 }));
    EXPECT_EQ(SentBody(3)["requests"][0]["inputConfig"]["mimeType"], "application/pdf");
    // The assertion is signed, never the key itself sent.
    for (const auto& request : sent)
        EXPECT_EQ(request.body.find("PRIVATE KEY"), std::string::npos);
}

TEST_F(VisionClientTest, ReadsAnswersAndTurnsErrorsIntoFailures)
{
    // A single response object, without the outer list, so that it can be placed in an image
    // answer and, one level deeper, in a file answer.
    const char* page = R"({"fullTextAnnotation":{"text":"Bonjour","pages":[{"width":10,"height":10,"blocks":[{"confidence":0.9,
        "paragraphs":[{"words":[{"property":{"detectedLanguages":[{"languageCode":"fr"}]},
        "symbols":[{"text":"B","property":{"detectedBreak":{"type":"LINE_BREAK"}}}]}]}]}]}]}})";
    auto read = Client(std::string(R"({"responses":[)") + page + "]}").AnnotateImage("jpeg", {});
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.annotation->pages.size(), 1u);
    // Refers into the annotation owned by the read result, so it is valid only as long as that
    // result is.
    const auto& symbol = read.annotation->pages[0].blocks[0].paragraphs[0].words[0].symbols[0];
    EXPECT_EQ(symbol.detectedBreak, VisionBreakType::LineBreak);
    EXPECT_EQ(read.annotation->pages[0].blocks[0].paragraphs[0].words[0].detectedLanguages[0], "fr");

    // The file road: the blank image answer adds no page.
    auto file = Client(std::string(R"({"responses":[{"responses":[{}, )") + page + "]}]}").AnnotateFile("%PDF", 1, {});
    ASSERT_TRUE(file) << file.error;
    // The inner list holds an empty object and one page, so two answers yield one page.
    EXPECT_EQ(file.annotation->pages.size(), 1u);

    // Each row gives the scripted answer, the road it takes and the text the error must contain.
    // In the time-out row the answer goes unused, because the send function returns before setting
    // a body.
    const struct {
        const char* what;
        std::string answer;
        bool file;
        bool timesOut;
        const char* reason;
    } failures[] = {
        { "an image error inside a 200", R"({"responses":[{"error":{"code":3,"message":"Bad image data."}}]})", false, false, "Bad image data." },
        { "a file error inside a 200", R"({"responses":[{"error":{"code":3,"message":"Bad file."}}]})", true, false, "Bad file." },
        { "an image error inside a file answer", R"({"responses":[{"responses":[{"error":{"code":3,"message":"Bad page."}}]}]})", true, false, "Bad page." },
        { "no responses", R"({})", false, false, "no responses" },
        { "no answer in time", R"({})", false, true, "no answer in time" },
    };
    for (const auto& c : failures) {
        VisionClient client = Client(c.answer, c.timesOut);
        auto result = c.file ? client.AnnotateFile("%PDF", 1, {}) : client.AnnotateImage("jpeg", {});
        EXPECT_FALSE(result) << c.what;
        // Searches for the reason inside the message, so the client may add words of its own
        // around it.
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.what << ": " << result.error;
    }
    // Checked after successes and failures alike: each exchange handed out this token, and neither
    // it nor the private key may reach the log.
    EXPECT_FALSE(log.Contains("ya29.test"));
    EXPECT_FALSE(log.Contains("PRIVATE KEY"));
}

}
