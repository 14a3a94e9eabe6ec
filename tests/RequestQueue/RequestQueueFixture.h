#pragma once
// The request layer on a fake clock, talking to a loopback server over the real HTTP client. Frames are stepped
// on the fake clock; between frames the sockets get a few real milliseconds, and every loop is bounded.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/StaticStores.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Http/CurlHttp.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Service/IWebServiceStrategy.h"
#include "Scripts/Tools/Service/WebRequestFactory.h"
#include "Scripts/Tools/Service/WebRequestLauncherManager.h"
#include "Scripts/Tools/Service/WebRequestManager.h"
#include "Scripts/Tools/Service/WebRequestQueueManager.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Support/FrameDriver.h"
#include "Support/LoopbackServer.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

namespace Service = Corvane::Scripts::Tools::Service;
namespace Storage = Corvane::Scripts::Tools::Storage;

// A strategy of its own type that launches like the real ones and keeps what it saw.
class RecordingStrategy : public Service::IWebServiceStrategy {
public:
    Engine::Routine GetDataRequest(std::string url) override { return Launch(std::move(url), "", "GET"); }
    Engine::Routine PostDataRequest(std::string url, std::string body) override { return Launch(std::move(url), std::move(body), "POST"); }
    Engine::Routine PutDataRequest(std::string url, std::string body) override { return Launch(std::move(url), std::move(body), "PUT"); }
    Engine::Routine DeleteDataRequest(std::string url) override { return Launch(std::move(url), "", "DELETE"); }

    bool ended = false;
    Service::WebRequestResponse seen;

private:
    Engine::Routine Launch(std::string url, std::string body, std::string method)
    {
        ReadyToLaunchOnExit ready;
        if (Service::WebRequestLauncherManager::instance) {
            co_await Service::WebRequestLauncherManager::instance->LaunchResquest(url, body, method);
            seen = Service::WebRequestLauncherManager::webRequestHandler.response;
        }
        ended = true;
    }
};

class OtherStrategy final : public RecordingStrategy { };

class RequestQueueFixture : public testing::Test {
protected:
    void SetUp() override
    {
        Platform::PlatformServices::Reset();
        server.Start();
        http = std::make_shared<Platform::CurlHttp>();
        Platform::PlatformServices::SetHttp(http);
        Platform::Configuration config;
        config.Set("settingsServiceUrl", server.BaseUrl() + "/mobile-app");
        config.Set("settingsServiceStagingUrl", server.BaseUrl() + "/staging/mobile-app");
        Platform::PlatformServices::SetConfig(std::make_unique<Platform::Configuration>(config));
        driver = std::make_unique<FrameDriver>();
        // As the app's frame loop does.
        httpPolling = driver->runtime().AddFrameHook(Engine::Runtime::Phase::Input, [] { Platform::PlatformServices::Http().Poll(); });
    }

    void TearDown() override
    {
        driver.reset(); // the scene goes first: no request outlives its components
        Platform::PlatformServices::Reset();
        http.reset(); // closes the kept-alive connections, so the server stops at once
        server.Stop();
        Service::WebRequestFactory::connectTimeout = std::chrono::milliseconds(15000);
        Service::WebRequestFactory::totalTimeout = std::chrono::milliseconds(60000);
        Engine::StaticStores::ResetAll(); // the runtime's teardown did; again for a case that made another
    }

    enum class Launcher { With, Without };

    // The queue's three components, created in the order the layout creates them (before the settings store).
    void CreateRequestLayer(Launcher launcher = Launcher::With)
    {
        auto* object = Engine::GameObject::Create("WebServices");
        queue = object->AddComponent<Service::WebRequestQueueManager>();
        manager = object->AddComponent<Service::WebRequestManager>();
        if (launcher == Launcher::With)
            object->AddComponent<Service::WebRequestLauncherManager>();
    }

    Storage::AppStorageManager* CreateStore(Storage::BuildModeEnum mode, const std::string& deviceId = "device-1")
    {
        auto* store = Engine::GameObject::Create("Storage")->AddComponent<Storage::AppStorageManager>();
        store->bm = mode;
        store->UpdateAppDataList("deviceUUID", deviceId);
        store->Init();
        return store;
    }

    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    // One frame, then up to a few real milliseconds for the sockets.
    void Frame()
    {
        driver->Step();
        http->WaitForActivity(std::chrono::milliseconds(5));
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // Nothing in flight and nothing queued.
    bool Idle() const { return manager->readyToLaunchRequest && queue->requestQueue.empty(); }

    LoopbackServer server;
    std::shared_ptr<Platform::CurlHttp> http;
    std::unique_ptr<FrameDriver> driver;
    Engine::FrameHook httpPolling;
    Service::WebRequestQueueManager* queue = nullptr;
    Service::WebRequestManager* manager = nullptr;
};

}
