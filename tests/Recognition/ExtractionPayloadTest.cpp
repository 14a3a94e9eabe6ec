/*
 * Checks the JSON bodies built for image and text extraction, and what the sender does when it has
 * no queue to send through. The image body is compared as a whole string, so the order of its
 * members is part of the check. The configuration supplies the product name, which appears in the
 * body in lower case.
 */
#include "Platform/Base64/Base64.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/WebService/WebServiceSender.h"

#include <gtest/gtest.h>

namespace {

struct ExtractionPayloadTest : testing::Test {
    void SetUp() override
    {
        Platform::Configuration config;
        config.Set("productName", "Quilbo");
        Platform::PlatformServices::SetConfig(std::make_unique<Platform::Configuration>(config));
    }
    void TearDown() override { Platform::PlatformServices::Reset(); }
};

}

TEST_F(ExtractionPayloadTest, TheImageBodyHasItsMembersInOrderAndBase64OnOneLine)
{
    // Long enough that an encoder breaking lines at 76 characters would show it.
    std::string jpeg(300, '\0');
    // Since 7 is odd, the first 256 steps give each byte value once, so zero and high bytes are
    // encoded too.
    for (size_t i = 0; i < jpeg.size(); ++i)
        jpeg[i] = static_cast<char>(i * 7);
    auto body = WebServiceSender::ImagePayload(jpeg, true).dump();
    const std::string encoded = Platform::Base64::Encode(jpeg);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(body, R"({"input_file":")" + encoded
            + R"(","input_type":"image","application_name":"quilbo","output_type":"text","application_configuration":{"hand_written_mode":true}})");
}

TEST_F(ExtractionPayloadTest, InvalidUtf8InPastedTextIsReplacedNotThrown)
{
    // "\xC3\xA9" is valid and is kept. \xFF and \xFE are invalid, and "\xE2\x82" is a sequence cut
    // short; each of these four bytes becomes one U+FFFD.
    const std::string pasted = "caf\xC3\xA9 \xFF\xFE ok \xE2\x82";
    auto payload = WebServiceSender::TextPayload(pasted);
    std::string body;
    ASSERT_NO_THROW(body = payload.dump());
    EXPECT_EQ(payload["input_file"], "caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD ok \xEF\xBF\xBD\xEF\xBF\xBD");
    // The second pattern starts at the quote closing the previous value, two characters before
    // "input_type", hence the + 2. A match proves that the member directly follows a string value.
    // If both were absent, npos and npos + 2 would differ and the check would fail.
    EXPECT_EQ(body.find(R"("input_type":"text")"), body.find(R"(","input_type")") + 2);
    EXPECT_NE(body.find(R"("application_configuration":{})"), std::string::npos);
}

TEST_F(ExtractionPayloadTest, WithoutAQueueNothingIsSentAndTheRunIsNotLeftWaiting)
{
    WebServiceSender sender;
    // The false return is not enough for code waiting on the strategy: the finished flag must also
    // be set, with an empty result, or the wait would not end.
    EXPECT_FALSE(sender.IdentifyTextContent("jpeg"));
    EXPECT_TRUE(sender.strategy->ocrFinished);
    EXPECT_FALSE(sender.strategy->result.has_value());
    EXPECT_FALSE(sender.IdentifyTextLanguage("text"));
    EXPECT_TRUE(sender.languageStrategy->processFinished);
    EXPECT_FALSE(sender.languageStrategy->result.has_value());
}
