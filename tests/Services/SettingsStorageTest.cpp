/*
 * Stores device settings over HTTP and reads them back, to check merging, separation by device,
 * survival of a restart and refusal of bad bodies. PutConfig and Stored are the two ends of that
 * path: the first wraps a config in a request, the second fetches what the service kept for the
 * same device under the app name "Quilbo". The stored settings are the only state that passes
 * between the calls of a test. Comparisons use ordered JSON, so the order of the members counts as
 * well as their values.
 */
#include "ServiceFixture.h"

#include <nlohmann/json.hpp>

namespace Tests {
namespace {

using Json = nlohmann::ordered_json;

class SettingsStorageTest : public ServiceFixture {
protected:
    // The base set-up comes first, since the service starts from what it prepares. Each test can
    // then send requests at once, and only the restart test stops the service itself.
    void SetUp() override
    {
        ServiceFixture::SetUp();
        StartService();
    }

    httplib::Result PutConfig(const std::string& deviceId, const Json& config)
    {
        // The config travels as a string holding JSON text, not as a nested object; dump() is
        // called once for the config and again for the whole body.
        Json body = { { "deviceId", deviceId }, { "mobile-app", "Quilbo" }, { "config", config.dump() } };
        return Put("/mobile-app/config-storage/", body.dump());
    }

    // The identifier goes into the path as given, so the caller must percent-encode it. Without an
    // answer the result is null, and a body that is not JSON gives a discarded value; neither
    // equals an expected config, so the test fails without an exception.
    Json Stored(const std::string& encodedDeviceId)
    {
        auto result = Get("/mobile-app/config-storage/" + encodedDeviceId + "/Quilbo");
        EXPECT_TRUE(result);
        if (!result)
            return nullptr;
        EXPECT_EQ(result->status, 200) << result->body;
        return Json::parse(result->body, nullptr, false);
    }
};

TEST_F(SettingsStorageTest, AnUnknownDeviceHasAnEmptyConfig)
{
    // A device never seen gets status 200 with an empty object, not a 404, so a first start needs
    // no special case.
    EXPECT_EQ(Stored("device-1"), Json::parse(R"({"config":{}})"));
}

TEST_F(SettingsStorageTest, APutMergesItsMembersIntoTheDevicesObject)
{
    ASSERT_EQ(PutConfig("device-1", { { "fontSize", "40" }, { "fontColor", "#000000" } })->status, 200);
    ASSERT_EQ(PutConfig("device-1", { { "fontSize", "44" }, { "backgroundColor", "#FFFFFF" } })->status, 200);
    ASSERT_EQ(PutConfig("device-2", { { "fontSize", "12" } })->status, 200);

    // The second put changes fontSize from 40 to 44 in its first place, leaves fontColor alone and
    // adds backgroundColor at the end. The put for device-2 touches none of this.
    EXPECT_EQ(Stored("device-1"),
        Json::parse(R"({"config":{"fontSize":"44","fontColor":"#000000","backgroundColor":"#FFFFFF"}})"));
    EXPECT_EQ(Stored("device-2"), Json::parse(R"({"config":{"fontSize":"12"}})"));
}

TEST_F(SettingsStorageTest, SettingsSurviveARestartOfTheService)
{
    ASSERT_EQ(PutConfig("device-1", { { "lineSpacing", "60" } })->status, 200);
    StopService();
    StartService();
    EXPECT_EQ(Stored("device-1"), Json::parse(R"({"config":{"lineSpacing":"60"}})"));
}

TEST_F(SettingsStorageTest, ADeviceIdentifierWithBase64SignsIsOnePathSegment)
{
    // Identifiers are standard base64; the app sends them percent-encoded.
    ASSERT_EQ(PutConfig("ab/c+d==", { { "wordSpacing", "50" } })->status, 200);
    // The put carries the raw identifier in its body, while the path needs %2F, %2B and %3D for
    // the slash, plus and equals signs. An unencoded slash would split the identifier into two
    // segments.
    EXPECT_EQ(Stored("ab%2Fc%2Bd%3D%3D"), Json::parse(R"({"config":{"wordSpacing":"50"}})"));
}

TEST_F(SettingsStorageTest, BadPutsAreRefusedAndLoseNothing)
{
    ASSERT_EQ(PutConfig("device-1", { { "fontSize", "40" } })->status, 200);

    struct Case {
        const char* what;
        std::string body;
    };
    // Each body breaks one rule. Where a case carries a fontSize it is 44, so that a value written
    // by mistake would differ from the stored 40.
    const Case cases[] = {
        { "not JSON", "fontSize=44" },
        { "not an object", R"(["device-1"])" },
        { "no deviceId", R"({"mobile-app":"Quilbo","config":"{\"fontSize\":\"44\"}"})" },
        { "deviceId not a string", R"({"deviceId":7,"config":"{\"fontSize\":\"44\"}"})" },
        { "empty deviceId", R"({"deviceId":"","config":"{\"fontSize\":\"44\"}"})" },
        { "no config", R"({"deviceId":"device-1","mobile-app":"Quilbo"})" },
        { "config an object, not its text", R"({"deviceId":"device-1","config":{"fontSize":"44"}})" },
        { "config text not an object", R"({"deviceId":"device-1","config":"[1,2]"})" },
        { "config text not JSON", R"({"deviceId":"device-1","config":"{fontSize"})" },
        { "mobile-app not a string", R"({"deviceId":"device-1","mobile-app":1,"config":"{}"})" },
    };
    for (const Case& c : cases) {
        auto result = Put("/mobile-app/config-storage/", c.body);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, 400) << c.what;
        auto error = Json::parse(result->body, nullptr, false);
        EXPECT_TRUE(error.is_object() && error.contains("error")) << c.what << ": " << result->body;
    }
    // Read once after all the refusals: the 40 is still there, so no refused body replaced or
    // emptied the config.
    EXPECT_EQ(Stored("device-1"), Json::parse(R"({"config":{"fontSize":"40"}})"));
}

}
}
