/*
 * Answers Textract's DetectDocumentText by turning one page of recognised words into a flat list
 * of linked blocks. DetectDocumentText checks the request's shape, encoding, size and format
 * before it hands the decoded image to PageReader, and a fault at any step ends the call through
 * Refuse. Only a page that was read reaches Blocks, which groups the words into lines, numbers the
 * blocks through BlockId and scales their boxes through Geometry. The numbering starts afresh with
 * each answer.
 */
#include "TextractService.h"

#include "AwsErrorAnswer.h"
#include "Base64.h"
#include "JsonText.h"
#include "PageReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>

namespace QuilboServices {

namespace {

using Json = nlohmann::ordered_json;

// Textract's limit on a synchronous document given as bytes.
constexpr std::size_t kMaxDocumentBytes = 10u * 1024u * 1024u;

HttpAnswer Refuse(int status, const std::string& type, const std::string& message)
{
    return AwsErrorAnswer::Make(AwsProtocol::Json11, status, type, message);
}

// Identifiers shaped as Textract's: a UUID, here numbered so an answer reads the same every time.
std::string BlockId(int number)
{
    // The 36 characters and the terminator fit in 40: %012d pads to twelve digits and an int needs
    // at most ten. Number 7 ends in 000000000007.
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", number);
    return id;
}

struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Turns pixels into fractions of the page, so width and height must not be zero. On a 1000 by 2000
// page, the box 100, 200, 300, 400 gives Left 0.1, Top 0.1, Width 0.2 and Height 0.1. The polygon
// runs clockwise from the top left.
Json Geometry(const Box& box, double width, double height)
{
    const double left = box.left / width;
    const double top = box.top / height;
    const double right = box.right / width;
    const double bottom = box.bottom / height;
    return {
        { "BoundingBox", { { "Width", right - left }, { "Height", bottom - top }, { "Left", left }, { "Top", top } } },
        { "Polygon",
            Json::array({ { { "X", left }, { "Y", top } }, { { "X", right }, { "Y", top } },
                { { "X", right }, { "Y", bottom } }, { { "X", left }, { "Y", bottom } } }) },
    };
}

Json Blocks(const RecognisedPage& page)
{
    // At least 1, so a page without a size cannot make Geometry divide by zero.
    const double width = std::max(page.width, 1);
    const double height = std::max(page.height, 1);
    int next = 0;
    Json pageBlock = {
        { "BlockType", "PAGE" },
        { "Geometry", Geometry({ 0, 0, width, height }, width, height) },
        { "Id", BlockId(next++) },
    };
    Json lines = Json::array();
    Json words = Json::array();
    Json lineIds = Json::array();

    std::size_t first = 0;
    while (first < page.words.size()) {
        // A line is a run of neighbours with the same line number, so the words must arrive in
        // reading order. The run holds at least the word at first, which keeps the outer loop
        // moving and the mean confidence from dividing by zero.
        std::size_t end = first;
        while (end < page.words.size() && page.words[end].line == page.words[first].line)
            ++end;
        // Inverted bounds, which the line's first word replaces.
        Box box { 1e9, 1e9, -1e9, -1e9 };
        std::string text;
        double confidence = 0;
        Json wordIds = Json::array();
        for (std::size_t i = first; i < end; ++i) {
            const RecognisedWord& word = page.words[i];
            box = { std::min<double>(box.left, word.left), std::min<double>(box.top, word.top),
                std::max<double>(box.right, word.right), std::max<double>(box.bottom, word.bottom) };
            text += (i == first ? "" : " ") + word.text;
            confidence += word.confidence;
            std::string id = BlockId(next++);
            wordIds.push_back(id);
            words.push_back({
                { "BlockType", "WORD" },
                { "Confidence", word.confidence },
                { "Text", word.text },
                { "TextType", "PRINTED" },
                { "Geometry", Geometry({ double(word.left), double(word.top), double(word.right), double(word.bottom) },
                                  width, height) },
                { "Id", id },
            });
        }
        std::string id = BlockId(next++);
        lineIds.push_back(id);
        lines.push_back({
            { "BlockType", "LINE" },
            { "Confidence", confidence / double(end - first) },
            { "Text", text },
            { "Geometry", Geometry(box, width, height) },
            { "Id", id },
            { "Relationships", Json::array({ { { "Type", "CHILD" }, { "Ids", wordIds } } }) },
        });
        first = end;
    }
    // Must come before pageBlock is copied into blocks. A page without words gets no Relationships
    // at all.
    if (!lineIds.empty())
        pageBlock["Relationships"] = Json::array({ { { "Type", "CHILD" }, { "Ids", lineIds } } });

    // Textract lists the page, then each line followed by its words.
    Json blocks = Json::array({ pageBlock });
    // words holds the words of all lines in one sequence, in the same order as lines, so each
    // line's number of Ids tells how many to take next.
    std::size_t word = 0;
    for (const Json& line : lines) {
        blocks.push_back(line);
        for (std::size_t n = line["Relationships"][0]["Ids"].size(); n > 0; --n)
            blocks.push_back(words[word++]);
    }
    return blocks;
}

}

TextractService::TextractService(PageReader& pageReader)
    : reader(pageReader)
{
}

HttpAnswer TextractService::DetectDocumentText(const std::string& body, const Deadline& deadline)
{
    ParsedJson parsed = JsonText::Parse(body);
    if (parsed.fault != JsonFault::None || !parsed.value.is_object())
        return Refuse(400, "SerializationException", "The body is not a JSON object");
    auto document = parsed.value.find("Document");
    if (document == parsed.value.end() || !document->is_object())
        return Refuse(400, "InvalidParameterException", "Request has invalid parameters: Document is required");
    // Tested before Bytes, so a document that gives both is refused as an S3 object.
    if (document->contains("S3Object"))
        return Refuse(400, "InvalidS3ObjectException", "Unable to get object metadata from S3");
    auto bytes = document->find("Bytes");
    if (bytes == document->end() || !bytes->is_string())
        return Refuse(400, "InvalidParameterException", "Request has invalid parameters: Document.Bytes is required");
    auto image = DecodeBase64(bytes->get_ref<const std::string&>());
    if (!image)
        return Refuse(400, "SerializationException", "Document.Bytes is not base64");
    // Counts the decoded bytes, not the longer base64 text; exactly 10,485,760 bytes still pass.
    if (image->size() > kMaxDocumentBytes)
        return Refuse(400, "DocumentTooLargeException", "S3 object size is more than the maximum limit");
    if (image->starts_with("%PDF"))
        return Refuse(400, "UnsupportedDocumentException", "Request has unsupported document format");

    PageReading reading = reader.Read(*image, deadline);
    // Every status but Read returns here, so reading.page is used only for a page that was read.
    switch (reading.status) {
    case PageStatus::Busy:
        return Refuse(400, "ProvisionedThroughputExceededException", "Rate exceeded");
    case PageStatus::Undecodable:
        return Refuse(400, "UnsupportedDocumentException", "Request has unsupported document format");
    case PageStatus::TooLarge:
        return Refuse(400, "DocumentTooLargeException", "The document has too many pixels");
    case PageStatus::TimedOut:
    case PageStatus::Failed:
        return Refuse(500, "InternalServerError", "Amazon Textract experienced a service issue");
    case PageStatus::Read:
        break;
    }
    Json answer = {
        { "DocumentMetadata", { { "Pages", 1 } } },
        { "Blocks", Blocks(reading.page) },
        { "DetectDocumentTextModelVersion", "1.0" },
    };
    return HttpAnswer::Json(answer.dump());
}

}
