// The settings merge: the input is the settings service's answer to the GET for the stored settings. It arrives
// through the real GET routine of the settings strategy, over a fake HTTP client, and is merged into the settings
// store as a first start in production mode left it.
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
#include <cstdlib>
#include <string>
#include <vector>

namespace Service = Corvane::Scripts::Tools::Service;
namespace Storage = Corvane::Scripts::Tools::Storage;

namespace {

constexpr const char* GetUrl = "https://settings.fuzz.invalid/mobile-app/config-storage/device-1/Quilbo";

// One store for the whole run, made by a first start in production mode. A merge writes in memory only, so each
// input starts from the records as that start left them.
struct Host {
    Engine::FakeClock* clock = nullptr;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::FrameHook pollHook;
    Service::WebRequestLauncherManager* launcher = nullptr;
    Storage::AppStorageManager* store = nullptr;
    std::vector<Storage::AppData> firstStartRecords;
    std::string answer;

    Host()
    {
        auto owned = std::make_unique<Engine::FakeClock>();
        clock = owned.get();
        runtime = std::make_unique<Engine::Runtime>(std::move(owned));
        pollHook = runtime->AddFrameHook(Engine::Runtime::Phase::Input, [] { Platform::PlatformServices::Http().Poll(); });
        Storage::WebServiceHandler::SetLauncher([](const Storage::Json&) { }); // the start-up PUT goes nowhere

        auto* object = Engine::GameObject::Create("WebServices");
        launcher = object->AddComponent<Service::WebRequestLauncherManager>();
        store = object->AddComponent<Storage::AppStorageManager>();
        store->bm = Storage::BuildModeEnum::Prod;
        store->UpdateAppDataList("deviceUUID", "device-1");
        store->Init();
        firstStartRecords = store->allAppData;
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
    host.store->allAppData = host.firstStartRecords;
    // A client of its own per input: the fake one keeps every request it was sent.
    auto http = std::make_shared<Platform::FakeHttp>();
    http->SetHandler([](const Platform::HttpRequest&) { return Platform::FakeHttp::Answer(200, host.answer); });
    Platform::PlatformServices::SetHttp(http);

    Service::WebStorageRequestStrategy strategy;
    Engine::RoutineHandle request = host.launcher->StartCoroutine(strategy.GetDataRequest(GetUrl));
    for (int frame = 0; frame < 10 && request.IsRunning(); ++frame)
        host.Frame();
    if (request.IsRunning())
        std::abort(); // the fake client answers at the next frame: a GET still waiting is a fault of its own
    return 0;
}
