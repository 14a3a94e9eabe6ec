#include "Platform/Services/PlatformServices.h"

#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Preferences/MemoryPreferences.h"
#include "Platform/SecureStore/MemorySecureStore.h"

namespace Platform {

namespace {

struct Installed {
    std::unique_ptr<IPreferences> preferences;
    std::unique_ptr<ISecureStore> secureStore;
    std::unique_ptr<IFolders> folders;
};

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
    if (!slot)
        slot = std::make_unique<TemporaryFolders>();
    return *slot;
}

void PlatformServices::SetPreferences(std::unique_ptr<IPreferences> preferences) { Get().preferences = std::move(preferences); }
void PlatformServices::SetSecureStore(std::unique_ptr<ISecureStore> store) { Get().secureStore = std::move(store); }
void PlatformServices::SetFolders(std::unique_ptr<IFolders> folders) { Get().folders = std::move(folders); }

void PlatformServices::Reset()
{
    Get().preferences.reset();
    Get().secureStore.reset();
    Get().folders.reset();
}

}
