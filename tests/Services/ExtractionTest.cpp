/*
 * Checks text extraction by rendering known text to a JPEG, or pasting it as text, and comparing
 * the answer with what went in. Long pages are scored by the share of words or characters that
 * come back in order, because recognition may miss a few; short ones must match exactly. Most
 * tests go through HTTP on the fixture's server. Two build the recogniser themselves, one to see
 * the size of the page it read and one to hold a recognition slot during a request.
 */
#include "ServiceFixture.h"

#include "Base64.h"
#include "ExtractionService.h"
#include "PageRenderer.h"
#include "RecognitionSlots.h"
#include "TextRecognizer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <vector>

namespace Tests {
namespace {

using Json = nlohmann::ordered_json;
using QuilboServices::Testing::PageRenderer;
using QuilboServices::Testing::PageStyle;

constexpr const char* kPath = "/services/extract-content/from:file";

std::string ImageBody(const std::string& jpeg, bool handWritten = false)
{
    // The image goes in as base64 because JSON strings hold UTF-8, and dump() throws on raw JPEG
    // bytes.
    Json body = {
        { "input_file", QuilboServices::EncodeBase64(jpeg) },
        { "input_type", "image" },
        { "application_name", "quilbo" },
        { "output_type", "text" },
        { "application_configuration", { { "hand_written_mode", handWritten } } },
    };
    return body.dump();
}

std::string TextBody(const std::string& text)
{
    // The text goes in as it is, without base64, so it must be valid UTF-8 for dump() to accept
    // it.
    Json body = {
        { "input_file", text },
        { "input_type", "text" },
        { "application_name", "quilbo" },
        { "output_type", "text" },
        { "application_configuration", Json::object() },
    };
    return body.dump();
}

// The share of `expected` found, in order, in `recognised` (their longest common subsequence).
double ShareRight(const std::vector<std::string>& expected, const std::vector<std::string>& recognised)
{
    const auto& a = expected;
    const auto& b = recognised;
    // One row of the usual table is enough: after each expected word, row[j] is the longest match
    // between the words so far and the first j recognised ones. Column 0 stays 0. With "a b c"
    // expected and "a x c" recognised, the last cell goes 1, 1, 2, so the share is 2/3.
    std::vector<std::size_t> row(b.size() + 1, 0);
    for (const std::string& x : a) {
        std::size_t diagonal = 0;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old value of this cell is the diagonal neighbour of the next column, so it has
            // to be saved before the cell is overwritten.
            std::size_t above = row[j];
            row[j] = x == b[j - 1] ? diagonal + 1 : std::max(row[j], row[j - 1]);
            diagonal = above;
        }
    }
    // Surplus recognised words do not lower the share; a caller that minds them has to check the
    // count itself. Nothing expected counts as fully right, which also avoids dividing by zero.
    return a.empty() ? 1.0 : static_cast<double>(row[b.size()]) / a.size();
}

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The UTF-8 characters of a text, spaces and line breaks left out.
std::vector<std::string> Characters(const std::string& text)
{
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The first byte tells the length: "é" starts with 0xC3 and takes 2 bytes, "朝" starts with
        // 0xE6 and takes 3. Anything below 0xC0 advances by 1, so the loop ends even on malformed
        // text, and substr clips a character cut off at the end.
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::string character = text.substr(i, length);
        if (character != " " && character != "\n")
            characters.push_back(character);
        i += length;
    }
    return characters;
}

// The code with the largest count; the first of equals.
std::string MainLanguage(const Json& languages)
{
    std::string best;
    // Starting from 0 with a strict comparison means that a language counted 0 times is not
    // chosen, and that an empty object gives an empty string.
    int bestCount = 0;
    for (const auto& [code, count] : languages.items())
        if (count.get<int>() > bestCount) {
            best = code;
            bestCount = count.get<int>();
        }
    return best;
}

class ExtractionTest : public ServiceFixture {
protected:
    // Returns null when no answer came and a discarded value when the body is not JSON. Neither is
    // an object, so callers assert is_object() before they index. The checks in here are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    Json Extract(const std::string& body, const std::string& contentType = "application/json")
    {
        auto result = Put(kPath, body, contentType);
        EXPECT_TRUE(result);
        if (!result)
            return nullptr;
        EXPECT_EQ(result->status, 200) << result->body;
        return Json::parse(result->body, nullptr, false);
    }
};

TEST_F(ExtractionTest, AFrenchPageComesBackWithItsWordsAConfidenceAndFrench)
{
    StartService();
    Json answer = Extract(ImageBody(PageRenderer::RenderJpeg(QuilboServices::Testing::FrenchPageText())));
    ASSERT_TRUE(answer.is_object());

    auto expected = Words(QuilboServices::Testing::FrenchPageText());
    auto recognised = Words(answer["humanized_output_content"].get<std::string>());
    // In a page of 100 words, 0.98 would leave room for two that are missed or misread.
    EXPECT_GE(ShareRight(expected, recognised), 0.98) << answer["humanized_output_content"];
    // ShareRight ignores surplus words, so this bound is what catches invented ones.
    EXPECT_LE(recognised.size(), expected.size() + 2);
    EXPECT_GT(answer["global_confidence"].get<double>(), 0.8);
    EXPECT_LE(answer["global_confidence"].get<double>(), 1.0);
    EXPECT_EQ(MainLanguage(answer["output_languages"]), "fr") << answer["output_languages"];
}

TEST_F(ExtractionTest, AJapanesePageComesBackInJapanese)
{
    StartService();
    const std::string text = "朝、小さな町はゆっくりと目を覚まします。\n"
                             "子どもたちは笑いながら学校へ走っていきます。\n"
                             "市場では、商人たちが果物や野菜を並べています。";
    PageStyle style;
    // The page needs a font that has Japanese glyphs, or there would be nothing readable to
    // recognise.
    style.fontFamily = "Noto Sans CJK JP";
    Json answer = Extract(ImageBody(PageRenderer::RenderJpeg(text, style)));
    ASSERT_TRUE(answer.is_object());

    // Japanese puts no spaces between words, so the score is by character; Characters also drops
    // line breaks, so lines broken elsewhere cost nothing.
    EXPECT_GE(ShareRight(Characters(text), Characters(answer["humanized_output_content"].get<std::string>())), 0.9)
        << answer["humanized_output_content"];
    EXPECT_EQ(MainLanguage(answer["output_languages"]), "ja") << answer["output_languages"];
}

TEST_F(ExtractionTest, PastedTextComesBackAsItIsWithItsLanguageLast)
{
    StartService();
    const std::string text = "The library opens at nine in the morning. Children come with their parents to borrow "
                             "books, and the librarian helps them find stories about animals, trains and faraway "
                             "countries. On Saturdays there is a reading hour for the youngest visitors.";
    // A client that sets no content type of its own may send a form type; a long body must still be read.
    std::string padded = text + std::string(9000, ' ');
    // cpp-httplib by default limits form-encoded bodies to 8192 bytes, and the 9000 spaces of
    // padding alone exceed that. They also show that the text comes back untrimmed.
    for (const std::string& contentType : { std::string("application/json"),
             std::string("application/x-www-form-urlencoded") }) {
        Json answer = Extract(TextBody(padded), contentType);
        ASSERT_TRUE(answer.is_object()) << contentType;
        EXPECT_EQ(answer["humanized_output_content"], padded);
        EXPECT_EQ(answer["global_confidence"], 1.0);
        ASSERT_FALSE(answer["output_languages"].empty());
        EXPECT_EQ(MainLanguage(answer["output_languages"]), "en");
        // ordered_json keeps members in the order they were sent, so the last key here is the last
        // one in the answer; a sorting JSON type would test the alphabet instead. The assertion
        // above that the object is not empty is what makes std::prev valid.
        EXPECT_EQ(std::prev(answer["output_languages"].end()).key(), "en");
    }
}

TEST_F(ExtractionTest, BadInputIsRefusedWithAShortErrorAndTheNextRequestSucceeds)
{
    StartService();
    std::string notAnImage = ImageBody("this is not an image at all, only some bytes");
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // The statuses fall into three groups: 400 for a body that is not JSON or has a field of the
    // wrong kind, 422 for a well-formed request whose input cannot be decoded, and 413 for size.
    // The last body is 26,214,401 bytes, one more than 25 MB.
    const Case cases[] = {
        { "not JSON", "input_file=abc&input_type=image", 400 },
        { "no input_file", R"({"input_type":"image","application_configuration":{}})", 400 },
        { "input_file not a string", R"({"input_file":12,"input_type":"image"})", 400 },
        { "input_type unknown", R"({"input_file":"","input_type":"pdf"})", 400 },
        { "input_type not a string", R"({"input_file":"","input_type":true})", 400 },
        { "configuration not an object", R"({"input_file":"","input_type":"text","application_configuration":[]})",
            400 },
        { "hand_written_mode not a boolean",
            R"({"input_file":"","input_type":"image","application_configuration":{"hand_written_mode":"yes"}})", 400 },
        { "input_file not base64", R"({"input_file":"*** not base64 ***","input_type":"image"})", 422 },
        { "image that does not decode", notAnImage, 422 },
        { "body over 25 MB", std::string(25 * 1024 * 1024 + 1, ' '), 413 },
    };
    for (const Case& c : cases) {
        auto result = Put(kPath, c.body);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what;
        auto error = Json::parse(result->body, nullptr, false);
        // Indexing a missing member of a non-const object adds a null, so an answer without
        // "error" fails is_string() and does not abort the test.
        EXPECT_TRUE(error.is_object() && error["error"].is_string()) << c.what << ": " << result->body;
        EXPECT_LT(result->body.size(), 200u) << c.what;
    }

    // Handwriting mode reads the page as print.
    PageStyle small;
    // This request goes to the same server as the refused ones, so it also shows that none of them
    // stopped it from working. The page is one short line, which is why the words must match
    // exactly.
    small.pixelSize = 32;
    Json answer = Extract(ImageBody(PageRenderer::RenderJpeg("Bonjour tout le monde", small), true));
    ASSERT_TRUE(answer.is_object());
    EXPECT_EQ(Words(answer["humanized_output_content"].get<std::string>()),
        (std::vector<std::string> { "Bonjour", "tout", "le", "monde" }));
}

TEST_F(ExtractionTest, ARequestOverTheTimeLimitIsAnswered503)
{
    // Each reading of the clock is 61 s after the one before: the limit of 60 s passes during any request.
    auto now = std::make_shared<std::chrono::steady_clock::time_point>();
    // The lambda shares ownership of the time point, so copies of the clock advance the same time
    // and keep it alive after this scope.
    options.clock = [now] { return *now += std::chrono::seconds(61); };
    // Replaces the fixture's ten minutes, which a single step of 61 s would not exceed. Clock and
    // limit are set before StartService because the server is built from the options there.
    options.timeLimit = std::chrono::seconds(60);
    StartService();
    // Text needs no recognition and an image does, so both ways through the service have to notice
    // the deadline.
    const std::string bodies[] = { TextBody("Un texte court en français."),
        ImageBody(PageRenderer::RenderJpeg("Bonjour")) };
    for (const std::string& body : bodies) {
        auto result = Put(kPath, body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 503);
        EXPECT_TRUE(Json::parse(result->body, nullptr, false).contains("error")) << result->body;
    }
}

TEST_F(ExtractionTest, APageLargerThanTheRecognitionSizeIsReadScaledDown)
{
    PageStyle style;
    style.pixelSize = 48;
    style.margin = 1900;  // over 3800 pixels each way: more than 14 megapixels
    QuilboServices::TextRecognizer recognizer(options.languageDataFolder);
    QuilboServices::Deadline deadline(nullptr, options.timeLimit);
    auto outcome = recognizer.Recognise(PageRenderer::RenderJpeg("Bonjour tout le monde", style), deadline);
    ASSERT_EQ(outcome.status, QuilboServices::RecognitionStatus::Recognised);
    // The two bounds work together: the pixel limit shows that the page was scaled down, and the
    // width shows that it was not shrunk much further than needed. The cast makes the product 64
    // bits wide before it is compared.
    EXPECT_GE(outcome.page.width, 3000);
    EXPECT_LE(static_cast<long long>(outcome.page.width) * outcome.page.height,
        QuilboServices::TextRecognizer::kRecognitionPixels);
    EXPECT_EQ(Words(outcome.page.text), (std::vector<std::string> { "Bonjour", "tout", "le", "monde" }));
}

TEST_F(ExtractionTest, AnImageWhileEveryRecognitionSlotIsTakenIsAnswered503)
{
    QuilboServices::TextRecognizer recognizer(options.languageDataFolder);
    // With a single slot, one TryTake is enough to make the service busy. The service is called
    // directly so that the test can hold that slot itself.
    QuilboServices::RecognitionSlots slots(1);
    QuilboServices::ExtractionService service(recognizer, slots);
    QuilboServices::Deadline deadline(nullptr, options.timeLimit);
    PageStyle small;
    small.pixelSize = 32;
    const std::string image = ImageBody(PageRenderer::RenderJpeg("Bonjour", small));
    {
        // Held until the closing brace, where its destruction gives the slot back; the last
        // Extract relies on that to get its 200.
        auto taken = slots.TryTake();
        auto busy = service.Extract(image, deadline);
        EXPECT_EQ(busy.status, 503);
        auto error = Json::parse(busy.body, nullptr, false);
        EXPECT_TRUE(error.is_object() && error["error"].is_string()) << busy.body;
        EXPECT_EQ(service.Extract(TextBody("Un texte court en français."), deadline).status, 200)
            << "text takes no slot";
    }
    // The same image and service as in the busy case, so the free slot is what turns the 503 into
    // a 200.
    auto read = service.Extract(image, deadline);
    EXPECT_EQ(read.status, 200) << read.body;
}

}
}
