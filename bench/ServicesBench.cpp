// Reading one French page through the local extraction service, against the bare tesseract command line reading the
// same JPEG with the French pack. The service also finds the script, reads with every Latin pack and names the
// languages; the command line pays for its start and for loading its pack each time.

#include "Base64.h"
#include "PageRenderer.h"
#include "ServiceServer.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Page {
    std::string jpeg;
    fs::path file;
    fs::path folder;

    Page()
    {
        jpeg = QuilboServices::Testing::PageRenderer::RenderJpeg(QuilboServices::Testing::FrenchPageText());
        folder = fs::temp_directory_path() / ("quilbo-services-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        file = folder / "page.jpg";
        std::ofstream(file, std::ios::binary) << jpeg;
    }
    ~Page() { fs::remove_all(folder); }
};

const Page& FrenchPage()
{
    static Page page;
    return page;
}

// Runs the command with its output thrown away; its exit status, or -1 when it could not start.
int Run(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment = {})
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment(extraEnvironment);
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void TesseractCommandLine(benchmark::State& state, const std::vector<std::string>& environment)
{
    const Page& page = FrenchPage();
    for (auto _ : state) {
        if (Run({ "tesseract", page.file.string(), "stdout", "-l", "fra" }, environment) != 0) {
            state.SkipWithError("tesseract failed");
            break;
        }
    }
}

void BareCommandLine(benchmark::State& state)
{
    TesseractCommandLine(state, {});
    state.SetLabel("baseline");
}

void CommandLineOnOneThread(benchmark::State& state)
{
    TesseractCommandLine(state, { "OMP_THREAD_LIMIT=1" });
    state.SetLabel("second baseline");
}

void ThroughTheService(benchmark::State& state)
{
    const Page& page = FrenchPage();
    QuilboServices::ServiceOptions options;
    options.dataFolder = (page.folder / "data").string();
    options.FillDefaults();
    QuilboServices::ServiceServer server(options);
    std::string error;
    if (!server.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    httplib::Client client("127.0.0.1", server.Port());
    client.set_read_timeout(120, 0);
    nlohmann::ordered_json request = {
        { "input_file", QuilboServices::EncodeBase64(page.jpeg) },
        { "input_type", "image" },
        { "application_name", "quilbo" },
        { "output_type", "text" },
        { "application_configuration", { { "hand_written_mode", false } } },
    };
    const std::string body = request.dump();
    const char* path = "/services/extract-content/from:file";

    // The first request loads the packs; a running service has them loaded.
    auto warmUp = client.Put(path, body, "application/json");
    if (!warmUp || warmUp->status != 200) {
        state.SkipWithError("the service did not answer");
        return;
    }
    for (auto _ : state) {
        auto result = client.Put(path, body, "application/json");
        if (!result || result->status != 200) {
            state.SkipWithError("the service did not answer");
            break;
        }
        benchmark::DoNotOptimize(result->body.data());
    }
    server.Stop();
}

}

BENCHMARK(BareCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(CommandLineOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(ThroughTheService)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double bare = reporter.Time("BareCommandLine");
    double oneThread = reporter.Time("CommandLineOnOneThread");
    double service = reporter.Time("ThroughTheService");
    if (bare > 0 && service > 0)
        std::printf("French page through the service / bare tesseract command line: %.2f\n", service / bare);
    if (oneThread > 0 && service > 0)
        std::printf("French page through the service / command line on one thread: %.2f\n", service / oneThread);
    benchmark::Shutdown();
    return 0;
}
