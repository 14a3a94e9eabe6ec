// Reading one French page through the local extraction service, against the tesseract command line on one thread
// (the yardstick: the service reads each page on one thread) reading the same JPEG with the French pack, and the
// bare command line with all its threads. The service also finds the script, reads with every Latin pack and names
// the languages; the command line pays for its start and for loading its pack each time.
//
// The cases run in rounds, one run of each per round, one after the other (a, b, c, a, b, c, ...), so that a
// drift in the machine's load falls on every case alike; each ratio is the median of its rounds' ratios.

#include "Base64.h"
#include "PageRenderer.h"
#include "ServiceServer.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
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
}

void CommandLineOnOneThread(benchmark::State& state)
{
    TesseractCommandLine(state, { "OMP_THREAD_LIMIT=1" });
    state.SetLabel("baseline");
}

// One service for every round, its packs loaded before the first: a running service has them loaded.
class RunningService {
public:
    bool Start(std::string& error)
    {
        const Page& page = FrenchPage();
        QuilboServices::ServiceOptions options;
        options.dataFolder = (page.folder / "data").string();
        options.FillDefaults();
        server = std::make_unique<QuilboServices::ServiceServer>(options);
        if (!server->Start(error))
            return false;
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        client->set_read_timeout(120, 0);
        nlohmann::ordered_json request = {
            { "input_file", QuilboServices::EncodeBase64(page.jpeg) },
            { "input_type", "image" },
            { "application_name", "quilbo" },
            { "output_type", "text" },
            { "application_configuration", { { "hand_written_mode", false } } },
        };
        body = request.dump();
        if (!ReadPage()) {
            error = "the service did not answer";
            return false;
        }
        return true;
    }

    bool ReadPage()
    {
        auto result = client->Put("/services/extract-content/from:file", body, "application/json");
        return result && result->status == 200;
    }

private:
    std::unique_ptr<QuilboServices::ServiceServer> server;
    std::unique_ptr<httplib::Client> client;
    std::string body;
};

RunningService* service = nullptr;

void ThroughTheService(benchmark::State& state)
{
    for (auto _ : state) {
        if (!service->ReadPage()) {
            state.SkipWithError("the service did not answer");
            break;
        }
    }
}

// Keeps every round's time per case, beside what the ratio reporter keeps.
class RoundsReporter : public Bench::RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        RatioReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                rounds[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    }

    // The median over the rounds of a's time / b's time in the same round; 0 when either did not run.
    double MedianRatio(const std::string& a, const std::string& b) const
    {
        auto foundA = rounds.find(a);
        auto foundB = rounds.find(b);
        if (foundA == rounds.end() || foundB == rounds.end())
            return 0;
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(foundA->second.size(), foundB->second.size()); ++i)
            if (foundB->second[i] > 0)
                ratios.push_back(foundA->second[i] / foundB->second[i]);
        if (ratios.empty())
            return 0;
        std::sort(ratios.begin(), ratios.end());
        std::size_t middle = ratios.size() / 2;
        return ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
    }

    std::map<std::string, std::vector<double>> rounds;
};

constexpr int kRounds = 10;

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // As the service's own main sets it.
    mallopt(M_ARENA_MAX, 2);
    RunningService running;
    std::string error;
    if (!running.Start(error)) {
        std::fprintf(stderr, "ServicesBench: %s\n", error.c_str());
        return 1;
    }
    service = &running;

    // Registered round by round: the library runs benchmarks in the order they were registered.
    const std::pair<const char*, void (*)(benchmark::State&)> cases[] = {
        { "CommandLineOnOneThread", CommandLineOnOneThread },
        { "ThroughTheService", ThroughTheService },
        { "BareCommandLine", BareCommandLine },
    };
    for (int round = 0; round < kRounds; ++round)
        for (const auto& [name, function] : cases)
            benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

    RoundsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double oneThread = reporter.MedianRatio("ThroughTheService", "CommandLineOnOneThread");
    double bare = reporter.MedianRatio("ThroughTheService", "BareCommandLine");
    if (oneThread > 0)
        std::printf("French page through the service / command line on one thread: %.2f (median of %d rounds)\n",
            oneThread, kRounds);
    if (bare > 0)
        std::printf("French page through the service / bare tesseract command line: %.2f (median of %d rounds)\n",
            bare, kRounds);
    benchmark::Shutdown();
    return 0;
}
