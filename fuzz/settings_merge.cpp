// The settings merge: the input is the settings service's answer to the GET for the stored settings. It arrives
// through the real GET routine of the settings strategy, over a fake HTTP client, and is merged into a fresh
// settings store of a first start in production mode.
// Reproducers to keep: a "config" nested a hundred thousand deep.

#include "FuzzTarget.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Http/FakeHttp.h"
#include "Platform/Log/LogSink.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Service/WebRequestLauncherManager.h"
#include "Scripts/Tools/Service/WebStorageRequestStrategy.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Storage/WebServiceHandler.h"

#include <memory>
#include <string>

namespace Service = Corvane::Scripts::Tools::Service;
namespace Storage = Corvane::Scripts::Tools::Storage;

namespace {

constexpr const char* GetUrl = "https://settings.fuzz.invalid/mobile-app/config-storage/device-1/Quilbo";

struct Host {
    Engine::FakeClock* clock = nullptr;
    std::unique_ptr<Engine::Runtime> runtime;
    std::string answer;

    Host()
    {
        auto owned = std::make_unique<Engine::FakeClock>();
        clock = owned.get();
        runtime = std::make_unique<Engine::Runtime>(std::move(owned));
        runtime->AddFrameHook(Engine::Runtime::Phase::Input, [] { Platform::PlatformServices::Http().Poll(); });
        Storage::WebServiceHandler::SetLauncher([](const Storage::Json&) { }); // the start-up PUT goes nowhere
    }

    void Frame()
    {
        clock->Advance(1.0 / 30.0);
        runtime->Step();
    }
};

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Platform::LogSink::SetStderrEnabled(false); // every refused setting is logged
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Host host;
    host.answer.assign(reinterpret_cast<const char*>(data), size);

    Platform::PlatformServices::Reset();
    auto http = std::make_shared<Platform::FakeHttp>();
    http->SetHandler([](const Platform::HttpRequest&) { return Platform::FakeHttp::Answer(200, host.answer); });
    Platform::PlatformServices::SetHttp(http);

    auto* object = Engine::GameObject::Create("WebServices");
    auto* launcher = object->AddComponent<Service::WebRequestLauncherManager>();
    auto* store = object->AddComponent<Storage::AppStorageManager>();
    store->bm = Storage::BuildModeEnum::Prod;
    store->UpdateAppDataList("deviceUUID", "device-1");
    store->Init();

    Service::WebStorageRequestStrategy strategy;
    Engine::RoutineHandle request = launcher->StartCoroutine(strategy.GetDataRequest(GetUrl));
    for (int frame = 0; frame < 10 && request.IsRunning(); ++frame)
        host.Frame();

    Engine::GameObject::Destroy(object);
    host.Frame();
    Service::WebRequestLauncherManager::webRequestHandler.response.Clear();
    return 0;
}
