/*
 * Checks Base64 encoding and decoding with fixed vectors, a round trip over all byte values and a
 * list of malformed texts. Decoding is strict: a text that breaks the format gives no value
 * instead of a partial result.
 */
#include "Platform/Base64/Base64.h"

#include <gtest/gtest.h>

using Platform::Base64;

TEST(Base64, MatchesTheRfc4648Vectors)
{
    const std::pair<const char*, const char*> vectors[] = {
        { "", "" }, { "f", "Zg==" }, { "fo", "Zm8=" }, { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" }, { "fooba", "Zm9vYmE=" }, { "foobar", "Zm9vYmFy" },
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), plain);
    }
}

TEST(Base64, RoundTripsEveryByteWithoutLineBreaks)
{
    std::string bytes;
    // 7 shares no factor with 256, so each run of 256 steps yields every byte value once. The 768
    // bytes encode to 1024 characters, long enough for wrapped lines to show.
    for (int i = 0; i < 256 * 3; ++i)
        bytes.push_back(static_cast<char>(i * 7));
    std::string encoded = Base64::Encode(bytes);
    EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Base64::Decode(encoded), bytes);
    // Basic credentials as the AI file server expects them.
    EXPECT_EQ(Base64::Encode("Aladdin:open sesame"), "QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
}

TEST(Base64, TheUrlFormSwapsTheTwoSymbolsAndDropsThePadding)
{
    // In the last row FB EF BE splits into four sextets of 62, "----", and FF FF into 63, 63 and
    // 60, "__8".
    const std::pair<std::string, const char*> vectors[] = {
        { "", "" }, { "f", "Zg" }, { "fo", "Zm8" }, { "foo", "Zm9v" },
        // Every sextet of 62 and 63: "+/" in the standard form.
        { "\xFB\xEF\xBE\xFF\xFF", "----__8" },
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(Base64::EncodeUrl(plain), encoded);
    }
}

TEST(Base64, DecodeRejectsBadInput)
{
    const char* bad[] = {
        "Zg=", "Zm9", "Z", "Zg==Zg==", "Z===", "=Zg=", "Zg=a", "Zm9v\n", "Zm9v YmFy", "Zm-v", "Zm_v",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::Decode(text));
    }
    // The explicit length carries the bytes after the null; a plain C string would end at the
    // valid "Zm9v".
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm9v\0AAA", 8)));
}
