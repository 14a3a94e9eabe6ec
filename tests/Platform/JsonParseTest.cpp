/*
 * Compares the parser with nlohmann::ordered_json: a text that is accepted has to give the same
 * value and the same dump as the library's own parse, and a text that is not JSON has to give
 * nothing. The nesting test builds deep texts with Nested and counts the refusals that reach
 * LogCapture. TryParse takes any JSON value while TryParseObject wants an object at the top, and
 * the name passed to either one turns up in the log line of a refusal.
 */
#include "Platform/Json/JsonParse.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using Platform::JsonParse;
using Json = nlohmann::ordered_json;

namespace {

// Nested(2, "[", "]") gives "[[1]]", and with "{\"a\":" and "}" it gives {"a":{"a":1}}, so depth
// is the number of open levels around inside.
std::string Nested(std::size_t depth, const char* open, const char* close, const std::string& inside = "1")
{
    std::string text;
    for (std::size_t k = 0; k < depth; ++k)
        text += open;
    text += inside;
    for (std::size_t k = 0; k < depth; ++k)
        text += close;
    return text;
}

std::size_t CountLines(const Tests::LogCapture& log, const std::string& fragment)
{
    const auto lines = log.Lines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
}

}

TEST(JsonParse, ReadsWhatTheLibraryReadsKeepingMemberOrder)
{
    const char* texts[] = {
        R"({"b": 1, "a": [true, null, -2, 3.5, "x"], "c": {"d": {}}})",
        R"([1, {"k": "v"}, []])",
        R"("alone")",
        "42",
        "-7",
        "18446744073709551615",
        R"({"\u00e9t\u00e9": "\ud83d\ude00"})",
        " \n{ } \t",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto parsed = JsonParse::TryParse(text);
        ASSERT_TRUE(parsed);
        const Json expected = Json::parse(text);
        EXPECT_EQ(*parsed, expected);
        // Comparing the dumps as well shows a member that is out of place as a plain text
        // difference.
        EXPECT_EQ(parsed->dump(), expected.dump());
    }
}

TEST(JsonParse, AMemberNamedTwiceKeepsItsFirstPlaceAndTakesTheLastValue)
{
    const char* text = R"({"a": 1, "b": 2, "a": {"x": [3]}, "c": 4, "b": 5})";
    auto parsed = JsonParse::TryParse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->dump(), Json::parse(text).dump());
    // "a" holds the first place with its second value, "b" the second place with 5, and "c" comes
    // third although it was read before the second "b".
    EXPECT_EQ(parsed->dump(), R"({"a":{"x":[3]},"b":5,"c":4})");
}

TEST(JsonParse, RefusesWhatIsNotJson)
{
    // The byte \xff can never occur in UTF-8, and 1e400 is beyond the range of a double, so both
    // fail although their shape is that of JSON.
    const char* bad[] = { "", "{", "[1,]", "{\"a\" 1}", "nul", "{\"a\": 1} x", "\"\xff\"", "1e400", "{'a': 1}" };
    Tests::LogCapture log;
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(JsonParse::TryParse(text));
        EXPECT_FALSE(JsonParse::TryParseObject(text));
    }
    // Only a refusal for depth is the parser's to report.
    EXPECT_TRUE(log.Lines().empty()) << log.Joined();
}

TEST(JsonParse, TryParseObjectTakesOnlyObjects)
{
    EXPECT_TRUE(JsonParse::TryParseObject(R"({"a": [1]})"));
    for (const char* text : { "[1]", "\"x\"", "3", "null" }) {
        SCOPED_TRACE(text);
        // TryParse has to accept the same text, so that the refusal below is about the kind of
        // value and not about bad JSON.
        EXPECT_TRUE(JsonParse::TryParse(text));
        EXPECT_FALSE(JsonParse::TryParseObject(text));
    }
}

TEST(JsonParse, NestingIsAcceptedToTheLimitAndRefusedBeyondWithOneLogLine)
{
    struct Case {
        std::size_t depth;
        const char* open;
        const char* close;
        bool accepted;
    };
    const Case cases[] = {
        { JsonParse::kMaxDepth, "[", "]", true },
        { JsonParse::kMaxDepth, "{\"a\":", "}", true },
        { JsonParse::kMaxDepth + 1, "[", "]", false },
        { JsonParse::kMaxDepth + 1, "{\"a\":", "}", false },
        // Deep enough to overflow the stack when copied or compared.
        { 100000, "[", "]", false },
        { 100000, "{\"a\":", "}", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + c.open);
        // A capture for each case, so that the count of two below holds no lines of an earlier
        // case.
        Tests::LogCapture log;
        const std::string text = Nested(c.depth, c.open, c.close);
        // With kMaxDepth levels inside, the outer object makes kMaxDepth + 1, so even the texts
        // that TryParse accepts are refused here.
        auto parsed = JsonParse::TryParseObject("{\"settings\":" + text + "}", "Settings answer");
        // The outer object adds one level.
        EXPECT_EQ(parsed.has_value(), c.accepted && c.depth < JsonParse::kMaxDepth);
        EXPECT_EQ(JsonParse::TryParse(text, "Settings answer").has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(JsonParse::TryParse(text)->dump(), Json::parse(text).dump());
        } else {
            // The two lines come from the two calls above, each of which refuses the text once.
            EXPECT_EQ(CountLines(log, "Settings answer refused: nested deeper than 64 levels"), 2u) << log.Joined();
        }
    }
}

TEST(JsonParse, AnObjectOfManyMembersIsReadWhole)
{
    std::string text = "{";
    for (int k = 0; k < 40000; ++k)
        text += (k ? ",\"" : "\"") + std::to_string(k) + "\":" + std::to_string(k);
    text += "}";
    auto parsed = JsonParse::TryParseObject(text);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 40000u);
    EXPECT_EQ(parsed->begin().key(), "0");
    // operator[] on a mutable value adds a null member for a key it lacks, so the size is checked
    // before this line.
    EXPECT_EQ((*parsed)["39999"], 39999);
    EXPECT_EQ(std::prev(parsed->end()).key(), "39999");
}
