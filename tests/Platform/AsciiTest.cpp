#include "Platform/Text/Ascii.h"

#include <gtest/gtest.h>

namespace Ascii = Platform::Ascii;

TEST(Ascii, ChangesCaseOfAsciiLettersOnly)
{
    // "É" and "é" in UTF-8: their bytes are never touched, whatever the locale.
    EXPECT_EQ(Ascii::ToLower("Content-TYPE \xC3\x89"), "content-type \xC3\x89");
    EXPECT_EQ(Ascii::ToUpper("productName \xC3\xA9"), "PRODUCTNAME \xC3\xA9");
    EXPECT_EQ(Ascii::ToLower(std::string_view("A\0B", 3)), std::string("a\0b", 3));
}

TEST(Ascii, ComparesIgnoringAsciiCase)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        { "X-Amz-Date", "x-amz-date", true },
        { "zh-TW", "ZH-tw", true },
        { "", "", true },
        { "abc", "abcd", false },
        { "\xC3\x89", "\xC3\xA9", false },
        { "[", "{", false }, // one case apart only in code, not letters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(Ascii::EqualsIgnoreCase(c.a, c.b), c.equal);
    }
}

TEST(Ascii, TrimsSpacesTabsAndLineEnds)
{
    EXPECT_EQ(Ascii::Trim(" \t key = value\r\n"), "key = value");
    EXPECT_EQ(Ascii::Trim("inner  space"), "inner  space");
    EXPECT_EQ(Ascii::Trim(" \r\n\t"), "");
    EXPECT_EQ(Ascii::Trim(""), "");
    // Other white space is content.
    EXPECT_EQ(Ascii::Trim("\v x \f"), "\v x \f");
}
