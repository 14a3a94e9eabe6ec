/*
 * Starts the app, runs it and takes it down again. After the command line is read, files may go to
 * an app that already runs, which ends this process early; otherwise the platform services, the
 * log, the window and the clock are set up in that order. The runtime, its hooks, the UI and the
 * scene then live in one inner block, where either a script or the plain frame loop drives the
 * frames. The exit status is 2 for unusable options or an unusable script, and 1 for a failed
 * setup, script step or screenshot.
 */
#include "App/CommandLine.h"
#include "App/FrameLoop.h"
#include "App/PlatformSetup.h"
#include "App/ScriptDriver.h"
#include "App/SingleInstance.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/UISystem.h"
#include "Platform/Log/LogSink.h"
#include "Platform/Pickers/ScriptedFilePicker.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Window/Window.h"
#include "Scene/AppLayout.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: the leak checker unwinds through libraries built without frame pointers, so that
// tools/lsan.supp can name the one-time caches of the text stack (fontconfig's default configuration).
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
#endif

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    auto options = App::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::fputs(App::CommandLine::Usage(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "quilbo: %s\n%s", options.error.c_str(), App::CommandLine::Usage());
        return 2;
    }

    // A scripted run stands alone: it neither hands its files to an app the user runs nor takes theirs.
    const auto files = App::SingleInstance::ReadableFiles(options.files);
    // Done before the services, the log file and the window exist, so a start that only hands over
    // its files leaves none of them behind.
    if (!options.script && App::SingleInstance::HandOver(files))
        return 0;

    const auto dataDir = App::InstallDesktopServices(options.dataDir,
        options.headless ? Platform::AudioOutputMode::Headless : Platform::AudioOutputMode::Device);
    if (dataDir.empty())
        return 1;
    Platform::LogSink::OpenFile((dataDir / "quilbo.log").string());

    const auto mode = options.headless ? Platform::Window::Mode::Headless : Platform::Window::Mode::Auto;
    if (!options.headless && !Platform::Window::DisplayAvailable())
        Engine::Debug::Log("No display found: running headless");
    auto window = Platform::Window::Create(mode, "Quilbo", 540, 960);
    // Asks the window and not the option, since Auto mode can end up headless too when no display
    // is found.
    if (window->IsHeadless()) {
        const auto& folders = Platform::PlatformServices::Folders();
        App::InstallHandOverServices(folders.DownloadsFolder(), folders.CacheFolder() / "share", Platform::Presence::Headless);
    }

    std::optional<std::vector<App::ScriptDriver::Step>> steps;
    if (options.script) {
        std::string error;
        steps = App::ScriptDriver::Load(*options.script, error);
        if (!steps) {
            std::fprintf(stderr, "quilbo: %s\n", error.c_str());
            return 2;
        }
        // The script answers the file chooser: no dialog opens.
        Platform::PlatformServices::SetFilePicker(std::make_unique<Platform::ScriptedFilePicker>());
    }
    // A headless scripted run steps a fake clock by exactly one frame at a time: the same script gives the same
    // pictures on every machine.
    const bool deterministic = steps && window->IsHeadless();
    // The raw pointer is taken before the clock moves into the runtime, because RunHeadless has to
    // advance the very clock the runtime reads.
    auto fakeClock = std::make_unique<Engine::FakeClock>();
    Engine::FakeClock* frameClock = fakeClock.get();
    std::unique_ptr<Engine::Clock> clock = deterministic ? std::unique_ptr<Engine::Clock>(std::move(fakeClock)) : std::make_unique<Engine::SteadyClock>();

    int status = 0;
    {
        // Objects in this block are destroyed in reverse order, so the UI and the hooks go before
        // the runtime, and all of them before the platform services are reset below.
        Engine::Runtime runtime(std::move(clock));
        const Engine::FrameHook httpPolling = App::HookPlatformIntoFrames(runtime);
        // Declared before its hook: the hook refers to the instance and must be removed first.
        std::optional<App::SingleInstance> instance;
        Engine::FrameHook handOvers;
        if (!steps) {
            instance.emplace();
            handOvers = instance->HookInto(runtime);
        }
        const Engine::FrameHook audioPlayback = App::HookAudioIntoFrames(runtime);
        Engine::UI::UISystem ui(runtime, *window);
        Scene::BuildAppLayout(Platform::PlatformServices::Config(), { files });
        App::FrameLoop loop(runtime, *window);
        if (steps) {
            App::ScriptDriver driver(std::move(*steps), ui);
            if (deterministic) {
                driver.RunHeadless(runtime, *frameClock, options.runFor);
            } else {
                // The callback refers to driver, which lives only in this branch, so the loop must
                // not run again after it.
                loop.SetBeforeFrame([&driver] {
                    driver.BeforeFrame();
                    if (driver.finished())
                        Engine::Application::Quit();
                });
                loop.Run(options.runFor);
            }
            status = driver.exitCode();
        } else {
            loop.Run(options.runFor);
        }
        // Written after the last frame but inside the block, while the UI still exists. A failure
        // here sets the status to 1 even if the script succeeded.
        if (options.screenshot && !ui.WriteScreenshot(*options.screenshot)) {
            std::fprintf(stderr, "quilbo: could not write the screenshot %s\n", options.screenshot->c_str());
            status = 1;
        }
    }
    Engine::Debug::Log("Quilbo ended");
    Platform::PlatformServices::Reset();
    return status;
}
