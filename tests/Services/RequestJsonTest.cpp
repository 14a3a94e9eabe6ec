// Every request body goes through one parse that refuses deep nesting with a short 400, where a deep value used
// to be copied and dumped recursively until the stack ran out.

#include "JsonText.h"
#include "ServiceFixture.h"

#include <nlohmann/json.hpp>

namespace Tests {
namespace {

using Json = nlohmann::ordered_json;
using QuilboServices::JsonFault;
using QuilboServices::JsonText;

// {"a":{"a":...{}...}}: `depth` objects, one inside the other.
std::string NestedObjects(int depth)
{
    // The depth must be at least 1, as the count of closing braces is depth - 1. A depth of 3
    // writes two openers, then the innermost {} and two closers: {"a":{"a":{}}}.
    std::string text;
    for (int i = 1; i < depth; ++i)
        text += R"({"a":)";
    text += "{}";
    text += std::string(depth - 1, '}');
    return text;
}

TEST(ServiceJsonText, RefusesNestingDeeperThanTheLimit)
{
    const int limit = JsonText::kMaxDepth;
    struct Case {
        std::string text;
        JsonFault fault;
    };
    // Objects and arrays are both tried at the limit and one past it. Brackets inside a string do
    // not count as nesting. The 50,000 unclosed brackets must be reported as too deep, not
    // malformed, so the depth has to be noticed before the end of the text is.
    const Case cases[] = {
        { NestedObjects(limit), JsonFault::None },
        { std::string(limit, '[') + std::string(limit, ']'), JsonFault::None },
        { R"({"a":[1,{"b":"[[[[[[[["}],"c":2})", JsonFault::None },
        { NestedObjects(limit + 1), JsonFault::TooDeep },
        { std::string(limit + 1, '[') + std::string(limit + 1, ']'), JsonFault::TooDeep },
        { std::string(50'000, '['), JsonFault::TooDeep },
        { R"({"a":)", JsonFault::Malformed },
        { "", JsonFault::Malformed },
    };
    for (const Case& c : cases) {
        auto parsed = JsonText::Parse(c.text);
        EXPECT_EQ(parsed.fault, c.fault) << c.text.substr(0, 80);
        EXPECT_EQ(parsed.value.is_discarded(), c.fault != JsonFault::None) << c.text.substr(0, 80);
    }
    EXPECT_EQ(JsonText::Parse(NestedObjects(limit)).value.dump(), NestedObjects(limit));
}

class RequestJsonTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        StartService();
    }

    // Looking for "nested" in the message tells this refusal from the other reasons for a 400. The
    // short body shows that the deep value is not echoed back.
    void ExpectRefused(const std::string& path, const std::string& body, const char* what)
    {
        auto result = Put(path, body);
        ASSERT_TRUE(result) << what;
        EXPECT_EQ(result->status, 400) << what;
        auto error = Json::parse(result->body, nullptr, false);
        ASSERT_TRUE(error.is_object() && error["error"].is_string()) << what << ": " << result->body.substr(0, 200);
        EXPECT_NE(error["error"].get<std::string>().find("nested"), std::string::npos) << what;
        EXPECT_LT(result->body.size(), 200u) << what;
    }
};

TEST_F(RequestJsonTest, ABodyNestedTensOfThousandsDeepIsRefusedAndTheServiceGoesOn)
{
    const std::string deep = NestedObjects(50'000);
    Json settings = { { "deviceId", "device-1" }, { "config", "{}" } };
    std::string settingsBody = settings.dump();
    // Spliced in as text just before the closing brace, so the test never has to build or dump a
    // deep JSON value itself.
    settingsBody.insert(settingsBody.size() - 1, R"(,"extra":)" + deep);
    // Here the body is shallow and the depth sits inside the config string, so it can be noticed
    // only when that text is parsed in its turn.
    Json deepConfig = { { "deviceId", "device-1" }, { "config", R"({"a":)" + deep + "}" } };
    std::string extractionBody = R"({"input_type":"text","input_file":"Bonjour","extra":)" + deep + "}";

    ExpectRefused("/mobile-app/config-storage/", settingsBody, "deep settings body");
    ExpectRefused("/mobile-app/config-storage/", deepConfig.dump(), "deep config text");
    ExpectRefused("/services/extract-content/from:file", extractionBody, "deep extraction body");

    auto stored = Get("/mobile-app/config-storage/device-1/Quilbo");
    ASSERT_TRUE(stored);
    // The empty config shows that neither refused body was stored, and that the service still
    // answers.
    EXPECT_EQ(stored->body, R"({"config":{}})");
}

TEST_F(RequestJsonTest, ConfigNestedUpToTheLimitIsStoredAsItIs)
{
    // The config text is the stored object itself: its members may nest one level less than the limit.
    const std::string config = R"({"a":)" + NestedObjects(JsonText::kMaxDepth - 1) + "}";
    Json body = { { "deviceId", "device-1" }, { "config", config } };
    auto result = Put("/mobile-app/config-storage/", body.dump());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200) << result->body.substr(0, 200);
    auto stored = Get("/mobile-app/config-storage/device-1/Quilbo");
    ASSERT_TRUE(stored);
    // Compared as text, so member order and content must both survive. The answer wraps the config
    // in one more object and is therefore one level deeper than the limit.
    EXPECT_EQ(stored->body, R"({"config":)" + config + "}");
}

}
}
