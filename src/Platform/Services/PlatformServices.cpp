#include "Platform/Services/PlatformServices.h"

#include "Platform/Clipboard/MemoryClipboard.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Environment/Environment.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Http/FakeHttp.h"
#include "Platform/Reachability/FlagReachability.h"
#include "Platform/Preferences/MemoryPreferences.h"
#include "Platform/SecureStore/MemorySecureStore.h"

namespace Platform {

namespace {

struct Installed {
    std::unique_ptr<IPreferences> preferences;
    std::unique_ptr<ISecureStore> secureStore;
    std::unique_ptr<IFolders> folders;
    std::shared_ptr<IHttp> http;
    std::unique_ptr<IClipboard> clipboard;
    std::unique_ptr<IReachability> reachability;
    std::unique_ptr<Configuration> configuration;
    std::string defaultResources;
};

template<typename Slot, typename Make>
auto& Ensure(Slot& slot, Make make)
{
    if (!slot)
        slot = make();
    return *slot;
}

Installed& Get()
{
    static Installed installed;
    return installed;
}

}

IPreferences& PlatformServices::Preferences()
{
    auto& slot = Get().preferences;
    if (!slot)
        slot = std::make_unique<MemoryPreferences>();
    return *slot;
}

ISecureStore& PlatformServices::SecureStore()
{
    auto& slot = Get().secureStore;
    if (!slot)
        slot = std::make_unique<MemorySecureStore>();
    return *slot;
}

IFolders& PlatformServices::Folders()
{
    auto& slot = Get().folders;
    if (!slot) {
        auto folders = std::make_unique<TemporaryFolders>();
        if (!Get().defaultResources.empty())
            folders->SetResourcesFolder(Get().defaultResources);
        slot = std::move(folders);
    }
    return *slot;
}

IHttp& PlatformServices::Http() { return *SharedHttp(); }

std::shared_ptr<IHttp> PlatformServices::SharedHttp()
{
    Ensure(Get().http, [] { return std::make_shared<FakeHttp>(); });
    return Get().http;
}
IClipboard& PlatformServices::Clipboard() { return Ensure(Get().clipboard, [] { return std::make_unique<MemoryClipboard>(); }); }
IReachability& PlatformServices::Reachability() { return Ensure(Get().reachability, [] { return std::make_unique<FlagReachability>(); }); }

const Configuration& PlatformServices::Config()
{
    return Ensure(Get().configuration, [] {
        return std::make_unique<Configuration>(Configuration::Load(Folders().ResourcesFolder() / "config.json", Environment::FromTable({})));
    });
}

void PlatformServices::SetHttp(std::shared_ptr<IHttp> http) { Get().http = std::move(http); }
void PlatformServices::SetClipboard(std::unique_ptr<IClipboard> clipboard) { Get().clipboard = std::move(clipboard); }
void PlatformServices::SetReachability(std::unique_ptr<IReachability> reachability) { Get().reachability = std::move(reachability); }
void PlatformServices::SetConfig(std::unique_ptr<Configuration> configuration) { Get().configuration = std::move(configuration); }

void PlatformServices::SetPreferences(std::unique_ptr<IPreferences> preferences) { Get().preferences = std::move(preferences); }
void PlatformServices::SetSecureStore(std::unique_ptr<ISecureStore> store) { Get().secureStore = std::move(store); }
void PlatformServices::SetFolders(std::unique_ptr<IFolders> folders) { Get().folders = std::move(folders); }

void PlatformServices::SetDefaultResourcesFolder(const std::string& folder) { Get().defaultResources = folder; }

void PlatformServices::Reset()
{
    Get().preferences.reset();
    Get().secureStore.reset();
    Get().folders.reset();
    Get().http.reset();
    Get().clipboard.reset();
    Get().reachability.reset();
    Get().configuration.reset();
}

}
