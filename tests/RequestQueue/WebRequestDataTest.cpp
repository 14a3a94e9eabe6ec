/*
 * Checks how a request is put together before it is sent; no server is involved. WebRequestData
 * merges a later payload into a queued one, treating config as JSON text with members of its own.
 * WebRequestFactory turns an address, a body and a method text into a request, or into none when
 * the method or address is refused. WebStorageRequestFactory builds the settings addresses from
 * the build mode of the current store, so its test alone needs platform services, a frame driver
 * and a registered store.
 */
#include "Platform/Configuration/Configuration.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Service/WebRequestData.h"
#include "Scripts/Tools/Service/WebRequestFactory.h"
#include "Scripts/Tools/Service/WebStorageRequestFactory.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Support/FrameDriver.h"

#include <gtest/gtest.h>

using namespace Corvane::Scripts::Tools::Service;
using Corvane::Scripts::Tools::Storage::AppStorageManager;
using Corvane::Scripts::Tools::Storage::BuildModeEnum;

TEST(WebRequestData, AddPayloadMergesConfigMemberByMemberAndReplacesTheRest)
{
    WebRequestData queued("https://host/mobile-app/config-storage/",
        Json { { "deviceId", "a" }, { "mobile-app", "Quilbo" }, { "config", R"({"fontSize":"30","fontColor":"#000000"})" } });
    // Inside config, fontSize goes from 30 to 44, fontColor stays and lineSpacing is added.
    // Outside it, deviceId is replaced, extra is added, and mobile-app survives because the new
    // payload does not name it.
    queued.AddPayload(Json { { "deviceId", "b" }, { "config", R"({"fontSize":"44","lineSpacing":"50"})" }, { "extra", 1 } });

    const Json& payload = queued.GetPayload();
    EXPECT_EQ(payload["deviceId"], "b");
    EXPECT_EQ(payload["mobile-app"], "Quilbo");
    EXPECT_EQ(payload["extra"], 1);
    ASSERT_TRUE(payload["config"].is_string()); // still JSON text
    // Compared after parsing, so the order of members in the text does not matter.
    EXPECT_EQ(Json::parse(payload["config"].get<std::string>()),
        Json::parse(R"({"fontSize":"44","fontColor":"#000000","lineSpacing":"50"})"));
    EXPECT_EQ(queued.GetStringPayload(), payload.dump());
}

TEST(WebRequestData, AnExtractionRequestReplacesTheQueuedOnesMembers)
{
    WebRequestData queued("https://host/extract", Json { { "input_file", "AAA" }, { "input_type", "image" }, { "application_configuration", "x" } });
    // Without a config member the merge is a plain overwrite; application_configuration gets no
    // special treatment, so "x" simply becomes "y".
    queued.AddPayload(Json { { "input_file", "BBB" }, { "input_type", "image" }, { "application_configuration", "y" } });
    EXPECT_EQ(queued.GetPayload(), (Json { { "input_file", "BBB" }, { "input_type", "image" }, { "application_configuration", "y" } }));
}

TEST(WebRequestData, AConfigThatIsNotAnObjectIsReplacedWhole)
{
    // There is nothing to merge into when the queued config cannot be parsed, so the new text
    // takes its place.
    WebRequestData queued("u", Json { { "config", "not json" } });
    queued.AddPayload(Json { { "config", R"({"a":"1"})" } });
    EXPECT_EQ(queued.GetPayload()["config"], R"({"a":"1"})");
}

TEST(WebRequestData, ConfigMergeKeepsWhatCanBeReadAndStaysText)
{
    struct Case {
        const char* what;
        Json queued;
        Json added;
        Json config; // the merged "config", parsed
    };
    // The opposite failure comes first: an unreadable new config must not destroy queued values.
    // In the third case the doubled braces build a JSON object, so "a" changes from "1" to "3" and
    // the result must still be turned into text.
    const Case cases[] = {
        { "an unreadable new config keeps the queued one", Json { { "config", R"({"a":"1"})" } }, Json { { "config", "{oops" } },
            Json { { "a", "1" } } },
        { "a config the queued payload lacks is added", Json { { "deviceId", "d" } }, Json { { "config", R"({"b":"2"})" } },
            Json { { "b", "2" } } },
        { "a config given as an object leaves as text", Json { { "config", R"({"a":"1"})" } }, Json { { "config", { { "a", "3" } } } },
            Json { { "a", "3" } } },
        { "an empty new config changes nothing", Json { { "config", R"({"a":"1"})" } }, Json { { "config", "{}" } },
            Json { { "a", "1" } } },
    };
    for (const auto& c : cases) {
        WebRequestData data("u", c.queued);
        data.AddPayload(c.added);
        // Asserted first because get<std::string>() throws when the member is not a string.
        ASSERT_TRUE(data.GetPayload()["config"].is_string()) << c.what;
        EXPECT_EQ(Json::parse(data.GetPayload()["config"].get<std::string>()), c.config) << c.what;
    }
}

TEST(WebRequestData, BytesThatAreNotUtf8LeaveAsReplacementCharacters)
{
    // The bytes FF and FE never occur in valid UTF-8, and a plain dump() of the JSON library
    // throws on them.
    WebRequestData queued("u", Json { { "config", R"({"a":"1"})" }, { "text", "ab\xff" } });
    queued.AddPayload(Json { { "config", Json { { "b", "c\xfe" } } } });
    // Config is turned into text during the merge, so its bad byte is already replaced in the
    // payload. The one in "text" is replaced when the whole payload is written out: "ab" plus one
    // bad byte becomes "ab" plus the three bytes of U+FFFD.
    EXPECT_EQ(Json::parse(queued.GetPayload()["config"].get<std::string>()), (Json { { "a", "1" }, { "b", "c\xEF\xBF\xBD" } }));
    EXPECT_EQ(Json::parse(queued.GetStringPayload())["text"], "ab\xEF\xBF\xBD");
}

TEST(WebRequestFactory, EachMethodTextGivesItsRequestAndOthersNone)
{
    const std::string url = "https://host/path";
    // A body handed to GET or DELETE is dropped, while PUT and POST pass theirs on unchanged, JSON
    // or not.
    auto get = WebRequestFactory::CreateWebRequest(url, "ignored", "GET");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->method, Platform::HttpMethod::Get);
    EXPECT_TRUE(get->body.empty());
    auto put = WebRequestFactory::CreateWebRequest(url, R"({"a":1})", "PUT");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->method, Platform::HttpMethod::Put);
    EXPECT_EQ(put->body, R"({"a":1})");
    auto post = WebRequestFactory::CreateWebRequest(url, "a=1", "POST");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->method, Platform::HttpMethod::Post);
    EXPECT_EQ(post->body, "a=1");
    auto del = WebRequestFactory::CreateWebRequest(url, "ignored", "DELETE");
    ASSERT_TRUE(del);
    EXPECT_EQ(del->method, Platform::HttpMethod::Delete);
    EXPECT_TRUE(del->body.empty());
    // The method text is matched with its case, so "get" and "Put" give no request.
    for (const char* method : { "get", "Put", "PATCH", "" })
        EXPECT_FALSE(WebRequestFactory::CreateWebRequest(url, "", method)) << method;

    // Every request is bounded in time.
    EXPECT_EQ(get->connectTimeout, std::chrono::milliseconds(15000));
    // Both limits are static members that other tests shorten, so these values hold only if such
    // tests restore them.
    EXPECT_EQ(get->totalTimeout, std::chrono::milliseconds(60000));
}

TEST(WebRequestFactory, OnlyHttpsLeavesTheMachine)
{
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        { "https://settings.example.com/mobile-app/config-storage/", true },
        { "HTTPS://settings.example.com", true },
        { "http://settings.example.com/mobile-app", false },
        { "ftp://settings.example.com/x", false },
        { "/config-storage/abc/Quilbo", false }, // no base address configured
        { "https://", false },
        { "http://127.0.0.1:8080/mobile-app", true },
        { "http://localhost/x", true },
        { "http://[::1]:99/x", true },
        { "http://127.0.0.1.example.com/x", false },
        { "http://127.0.0.1@example.com/x", false },
        { "http://example.com/127.0.0.1", false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebRequestFactory::IsAllowedAddress(c.url), c.allowed) << c.url;
        // A refused address gives an empty optional, so both functions must agree on each entry.
        EXPECT_EQ(WebRequestFactory::CreateWebRequest(c.url, "", "GET").has_value(), c.allowed) << c.url;
    }
}

TEST(WebStorageRequestFactory, BaseAddressFollowsTheBuildMode)
{
    Platform::PlatformServices::Reset();
    Platform::Configuration config;
    // Ends in a slash on purpose, unlike the staging address. The slash is dropped, or joining
    // "/config-storage/" would double it.
    config.Set("settingsServiceUrl", "https://prod.example.com/mobile-app/");
    config.Set("settingsServiceStagingUrl", "https://staging.example.com/mobile-app");
    Platform::PlatformServices::SetConfig(std::make_unique<Platform::Configuration>(config));
    Tests::FrameDriver driver;
    auto* store = Engine::GameObject::Create("Storage")->AddComponent<AppStorageManager>();
    // GetWebServiceUrl takes no argument and finds the build mode through this instance, so the
    // store is registered by hand.
    AppStorageManager::instance.Set(store);

    store->bm = BuildModeEnum::Prod;
    EXPECT_EQ(WebStorageRequestFactory::GetWebServiceUrl(), "https://prod.example.com/mobile-app");
    // The id must stay one path segment, so "/", "+" and "=" become %2F, %2B and %3D; a bare "/"
    // would split it in two.
    EXPECT_EQ(WebStorageRequestFactory::GetUserConfig("ab/c+d=").GetUrlPath(),
        "https://prod.example.com/mobile-app/config-storage/ab%2Fc%2Bd%3D/Quilbo");
    auto put = WebStorageRequestFactory::PostUserConfig("ab/c+d=", Json { { "config", "{}" } });
    EXPECT_EQ(put.GetUrlPath(), "https://prod.example.com/mobile-app/config-storage/");
    EXPECT_EQ(put.GetPayload()["deviceId"], "ab/c+d="); // raw in the body

    // The mode is read at each call, so changing it on the same store is enough to switch the
    // address.
    store->bm = BuildModeEnum::Local;
    EXPECT_EQ(WebStorageRequestFactory::GetWebServiceUrl(), "https://staging.example.com/mobile-app");
    // Testing shares the production address; only Local selects staging here.
    store->bm = BuildModeEnum::Testing;
    EXPECT_EQ(WebStorageRequestFactory::GetWebServiceUrl(), "https://prod.example.com/mobile-app");
    // Keeps this configuration from reaching tests that run later in the same process.
    Platform::PlatformServices::Reset();
}
