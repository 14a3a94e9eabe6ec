/*
 * Sends an image to Textract as base64 inside a JSON body and turns the answer into a
 * TextractDocument. A failed call is handed on with its own error, while an answer that cannot be
 * parsed or lacks the Blocks list becomes a BadAnswer error with the answer's status. Otherwise
 * ReadBlock converts the items one by one, keeping their order.
 */
#include "Platform/Aws/TextractClient.h"

#include "Platform/Aws/AwsJsonFields.h"
#include "Platform/Base64/Base64.h"

namespace Platform::Aws {

using namespace AwsJsonFields;

namespace {

float Fraction(const Json& object, const char* name) { return float(Number(object, name)); }

TextractBlock ReadBlock(const Json& item)
{
    TextractBlock block;
    block.blockType = Text(item, "BlockType");
    block.id = Text(item, "Id");
    // Held as an optional first, so that hasText can tell a missing Text from an empty one;
    // block.text is empty in both cases.
    auto text = OptionalText(item, "Text");
    block.hasText = text.has_value();
    block.text = text.value_or("");
    block.textType = Text(item, "TextType");
    block.confidence = float(Number(item, "Confidence"));
    block.page = int(Number(item, "Page", 1));
    // Box and polygon are read independently, as either may be absent. Without a box the four
    // fractions stay 0, and only hasBoundingBox tells that from a box the answer really gave.
    if (const Json* geometry = Member(item, "Geometry")) {
        if (const Json* box = Member(*geometry, "BoundingBox")) {
            block.hasBoundingBox = true;
            block.boundingBox = { Fraction(*box, "Left"), Fraction(*box, "Top"), Fraction(*box, "Width"),
                Fraction(*box, "Height") };
        }
        if (const Json* polygon = Array(*geometry, "Polygon")) {
            for (const auto& point : *polygon)
                block.polygon.push_back({ Fraction(point, "X"), Fraction(point, "Y") });
        }
    }
    if (const Json* relationships = Array(item, "Relationships")) {
        for (const auto& relationship : *relationships)
            block.relationships.push_back({ Text(relationship, "Type"), Texts(relationship, "Ids") });
    }
    return block;
}

}

TextractClient::TextractClient(AwsClientConfig config)
    : m_service(std::move(config), "textract", "Amazon Textract")
{
}

AwsResult<TextractDocument> TextractClient::DetectDocumentText(const std::string& documentBytes) const
{
    Json body = Json::object();
    body["Document"] = Json::object();
    body["Document"]["Bytes"] = Base64::Encode(documentBytes);
    auto answer = m_service.SendJson("DetectDocumentText", "Textract.DetectDocumentText", Dump(body));
    if (!answer)
        return answer.Error();

    auto parsed = ParseObject(answer.Value().body);
    const Json* blocks = parsed ? Array(*parsed, "Blocks") : nullptr;
    // Tests the pointer, not the number of items. The pointer is also null when parsing failed, so
    // past this check parsed can be dereferenced.
    if (!blocks)
        return m_service.Fail("DetectDocumentText",
            { AwsErrorKind::BadAnswer, "BadAnswer", "the answer carries no Blocks list", answer.Value().status });
    TextractDocument document;
    for (const auto& item : *blocks)
        document.blocks.push_back(ReadBlock(item));
    if (const Json* metadata = Member(*parsed, "DocumentMetadata"))
        document.pages = int(Number(*metadata, "Pages"));
    document.modelVersion = Text(*parsed, "DetectDocumentTextModelVersion");
    // Moved last, since the parse above needs the body; moving spares a copy of what can be a long
    // text.
    document.answer = std::move(answer.Value().body);
    return document;
}

}
