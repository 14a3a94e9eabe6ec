/*
 * Answers Google Vision's annotate calls, reading text from images and declining files. Both
 * methods go through AnswerEach, which checks the token, then the body, then calls a responder
 * once for each request and gathers the results in order. For images the responder is
 * ImageResponse, which decodes the content, has PageReader read it and lets Annotation rebuild the
 * flat word list as blocks, paragraphs, words and symbols. Faults come at two levels: GoogleError
 * ends the whole call, while ImageError fills one request's place and leaves the others standing.
 */
#include "VisionService.h"

#include "Base64.h"
#include "GoogleTokenService.h"
#include "JsonText.h"
#include "LanguageIdentifier.h"
#include "PageReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

namespace QuilboServices {

namespace {

using Json = nlohmann::ordered_json;

HttpAnswer GoogleError(int status, const char* code, const std::string& message)
{
    HttpAnswer answer = HttpAnswer::Json(
        Json { { "error", { { "code", status }, { "message", message }, { "status", code } } } }.dump());
    answer.status = status;
    return answer;
}

HttpAnswer Unauthenticated()
{
    return GoogleError(401, "UNAUTHENTICATED",
        "Request had invalid authentication credentials. Expected OAuth 2 access token, login cookie or other valid "
        "authentication credential.");
}

Json ImageError(int code, const std::string& message) { return { { "error", { { "code", code }, { "message", message } } } }; }

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Corners run clockwise from the top left, in pixels of the page as read, not in fractions.
Json Poly(const Box& b)
{
    return { { "vertices",
        Json::array({ { { "x", b.left }, { "y", b.top } }, { { "x", b.right }, { "y", b.top } },
            { { "x", b.right }, { "y", b.bottom } }, { { "x", b.left }, { "y", b.bottom } } }) } };
}

Box Union(const Box& a, const Box& b)
{
    return { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom) };
}

// The UTF-8 characters of a word.
std::vector<std::string> Characters(const std::string& word)
{
    std::vector<std::string> characters;
    for (size_t i = 0; i < word.size();) {
        const unsigned char lead = static_cast<unsigned char>(word[i]);
        // The lead byte gives the length: 0xC3, which opens "é", shifts to 0x6 and takes two
        // bytes. A byte that cannot lead counts as one character, so the loop still moves on, and
        // substr stops at the end of a word cut short.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        characters.push_back(word.substr(i, length));
        i += length;
    }
    return characters;
}

// Walks the words once in nested ranges: b to blockEnd for a block, p to paragraphEnd for a
// paragraph inside it. Each range is a run of equal numbers, so the words must be in reading
// order.
Json Annotation(const RecognisedPage& page)
{
    const LanguageCounts counts = LanguageIdentifier::Identify(page.text);
    // The last entry is taken as the page's language. The same list goes to the page and to each
    // word, and is empty when nothing was detected.
    const std::string language = counts.empty() ? std::string() : counts.back().first;
    const Json languages = language.empty() ? Json::array() : Json::array({ { { "languageCode", language } } });

    Json blocks = Json::array();
    const auto& words = page.words;
    for (size_t b = 0; b < words.size();) {
        size_t blockEnd = b;
        while (blockEnd < words.size() && words[blockEnd].block == words[b].block)
            ++blockEnd;
        Json paragraphs = Json::array();
        // Starts from the first word's own box, since a zero box would stretch the union to the
        // page's top left corner.
        Box blockBox { words[b].left, words[b].top, words[b].right, words[b].bottom };
        double blockConfidence = 0;
        for (size_t p = b; p < blockEnd;) {
            size_t paragraphEnd = p;
            while (paragraphEnd < blockEnd && words[paragraphEnd].paragraph == words[p].paragraph)
                ++paragraphEnd;
            Json paragraphWords = Json::array();
            Box paragraphBox { words[p].left, words[p].top, words[p].right, words[p].bottom };
            for (size_t w = p; w < paragraphEnd; ++w) {
                const RecognisedWord& word = words[w];
                const Box box { word.left, word.top, word.right, word.bottom };
                paragraphBox = Union(paragraphBox, box);
                // Summed over the block's words and divided by their count at the end: 90 and 70
                // give 0.8.
                blockConfidence += word.confidence / 100.0;
                const bool lastOfParagraph = w + 1 == paragraphEnd;
                // Testing lastOfParagraph first keeps words[w + 1] from reading past the last
                // word. If "Hi there" and "friend" are two lines of one paragraph, "Hi" gets
                // SPACE, "there" EOL_SURE_SPACE and "friend" LINE_BREAK.
                const bool lastOfLine = lastOfParagraph || words[w + 1].line != word.line;
                const char* breakType = lastOfParagraph ? "LINE_BREAK" : lastOfLine ? "EOL_SURE_SPACE" : "SPACE";
                Json symbols = Json::array();
                const auto characters = Characters(word.text);
                for (size_t s = 0; s < characters.size(); ++s) {
                    Json symbol = { { "text", characters[s] }, { "confidence", word.confidence / 100.0 } };
                    // The break hangs on the word's last character only.
                    if (s + 1 == characters.size())
                        symbol["property"] = { { "detectedBreak", { { "type", breakType } } } };
                    symbols.push_back(std::move(symbol));
                }
                paragraphWords.push_back({
                    { "property", { { "detectedLanguages", languages } } },
                    { "boundingBox", Poly(box) },
                    { "symbols", std::move(symbols) },
                    { "confidence", word.confidence / 100.0 },
                });
            }
            blockBox = Union(blockBox, paragraphBox);
            paragraphs.push_back({ { "boundingBox", Poly(paragraphBox) }, { "words", std::move(paragraphWords) } });
            p = paragraphEnd;
        }
        blocks.push_back({
            { "boundingBox", Poly(blockBox) },
            { "paragraphs", std::move(paragraphs) },
            { "blockType", "TEXT" },
            { "confidence", blockConfidence / double(blockEnd - b) },
        });
        b = blockEnd;
    }
    Json pageJson = {
        { "property", { { "detectedLanguages", languages } } },
        { "width", page.width },
        { "height", page.height },
        { "blocks", std::move(blocks) },
    };
    return { { "pages", Json::array({ std::move(pageJson) }) }, { "text", page.text + "\n" } };
}

bool AsksForText(const Json& request)
{
    auto features = request.find("features");
    if (features == request.end() || !features->is_array())
        return false;
    return std::any_of(features->begin(), features->end(), [](const Json& feature) {
        const std::string type = feature.is_object() ? feature.value("type", "") : "";
        return type == "DOCUMENT_TEXT_DETECTION" || type == "TEXT_DETECTION";
    });
}

// The result points into parsed, which must outlive it. Null stands for a body that does not
// parse, lacks the list or has an empty one.
const Json* Requests(const ParsedJson& parsed)
{
    if (parsed.fault != JsonFault::None || !parsed.value.is_object())
        return nullptr;
    auto requests = parsed.value.find("requests");
    return requests != parsed.value.end() && requests->is_array() && !requests->empty() ? &*requests : nullptr;
}

// The frame both endpoints share: the bearer token, a body whose "requests" lists at least one request, then one
// response per request, in order. A refused token or body answers the whole call with its error.
HttpAnswer AnswerEach(GoogleTokenService& tokens, const std::string& authorization, const std::string& body,
    const std::function<Json(const Json& request)>& respond)
{
    // Checked before the body is parsed, so a refused token costs no parsing.
    if (!tokens.Authorises(authorization, std::chrono::system_clock::now()))
        return Unauthenticated();
    const ParsedJson parsed = JsonText::Parse(body);
    const Json* requests = Requests(parsed);
    if (!requests)
        return GoogleError(400, "INVALID_ARGUMENT", "Invalid JSON payload: \"requests\" must list at least one request.");
    Json responses = Json::array();
    for (const Json& request : *requests)
        responses.push_back(respond(request));
    return HttpAnswer::Json(Json { { "responses", std::move(responses) } }.dump());
}

Json ImageResponse(const Json& request, PageReader& reader, const Deadline& deadline)
{
    // find on a request that is not an object gives end(), so such an entry is answered like one
    // without an image.
    const auto image = request.find("image");
    if (image == request.end() || !image->is_object())
        return ImageError(3, "No image was given.");
    const auto content = image->find("content");
    if (content == image->end())
        return ImageError(3, "Images given by address are not fetched here; send their content.");
    // A request for other features only gets an empty response, and its content is not decoded.
    if (!AsksForText(request))
        return Json::object();
    auto bytes = content->is_string() ? DecodeBase64(content->get<std::string>()) : std::nullopt;
    if (!bytes)
        return ImageError(3, "Bad image data.");
    PageReading reading = reader.Read(*bytes, deadline);
    // There is no default: Failed leaves the switch for the internal error below. A page without
    // words gives an empty object instead of an annotation.
    switch (reading.status) {
    case PageStatus::Read:
        return reading.page.words.empty() ? Json::object() : Json { { "fullTextAnnotation", Annotation(reading.page) } };
    case PageStatus::Busy: return ImageError(8, "Resource has been exhausted; try again shortly.");
    case PageStatus::TimedOut: return ImageError(4, "Deadline exceeded.");
    case PageStatus::Undecodable:
    case PageStatus::TooLarge: return ImageError(3, "Bad image data.");
    case PageStatus::Failed: break;
    }
    return ImageError(13, "Internal error.");
}

}

VisionService::VisionService(PageReader& pageReader, GoogleTokenService& tokenService)
    : reader(pageReader)
    , tokens(tokenService)
{
}

HttpAnswer VisionService::ImagesAnnotate(const std::string& authorization, const std::string& body, const Deadline& deadline)
{
    // All images of a call share one deadline rather than getting one each. Capturing by reference
    // works because AnswerEach has made its last call to the lambda before it returns.
    return AnswerEach(tokens, authorization, body, [&](const Json& request) { return ImageResponse(request, reader, deadline); });
}

HttpAnswer VisionService::FilesAnnotate(const std::string& authorization, const std::string& body)
{
    // The token and the request list are still checked first; then each request gets this same
    // refusal.
    return AnswerEach(tokens, authorization, body, [](const Json&) { return ImageError(3, "PDF and TIFF files are not read here."); });
}

}
