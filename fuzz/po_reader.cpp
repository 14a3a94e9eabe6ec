// The .po reader: the input is the whole file of a UI language, loaded as the app loads it at a language switch.
// Reproducers to keep: thousands of continuation lines (each one copies the text read so far).

#include "FuzzTarget.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Log/LogSink.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <filesystem>
#include <fstream>
#include <memory>

using Corvane::Scripts::Tools::Translation::LanguageManager;

namespace {

struct Host {
    Engine::Runtime runtime { std::make_unique<Engine::FakeClock>() };
    Platform::TemporaryFolders* folders = nullptr;
    LanguageManager* manager = nullptr;
    std::filesystem::path file;

    Host()
    {
        auto owned = std::make_unique<Platform::TemporaryFolders>();
        folders = owned.get();
        Platform::PlatformServices::SetFolders(std::move(owned));
        const auto languages = folders->ResourcesFolder() / "Languages";
        std::filesystem::create_directories(languages);
        file = languages / "French.po";
        manager = Engine::GameObject::Create("Translation")->AddComponent<LanguageManager>();
        LanguageManager::instance.Set(manager); // lookups read the table of the current manager
    }
};

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Platform::LogSink::SetStderrEnabled(false); // every repeated key is logged
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Host host;
    std::ofstream(host.file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    host.manager->LoadLanguage("French", LanguageManager::LANGUAGES_FOLDER);
    if (host.manager->textTable) {
        for (const auto& [key, value] : *host.manager->textTable)
            (void)LanguageManager::GetText(key);
    }
    return 0;
}
