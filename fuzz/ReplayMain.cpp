// Replays inputs through a fuzz target without fuzzing: the regression corpus run in the test build.
//
//   replay_<target> [--pending LIST] PATH...
//
// Every PATH is a file or a folder of files, fed in name order. LIST holds "<target>/<file name>" lines (and "#"
// comments): inputs known to fail until their fault is mended, named here and skipped. A crash or sanitizer
// report ends the run; the line printed before it names the input.

#include "FuzzTarget.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// The test build links no libFuzzer: a target without set-up leaves this unresolved.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

std::set<std::string> ReadPending(const fs::path& list)
{
    std::set<std::string> pending;
    std::ifstream file(list);
    for (std::string line; std::getline(file, line);) {
        line.erase(std::find_if(line.rbegin(), line.rend(), [](unsigned char c) { return !std::isspace(c); }).base(), line.end());
        if (!line.empty() && line.front() != '#')
            pending.insert(line);
    }
    return pending;
}

std::vector<fs::path> InputsOf(const fs::path& path)
{
    std::vector<fs::path> inputs;
    if (fs::is_directory(path)) {
        for (const auto& entry : fs::directory_iterator(path)) {
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
        }
        std::sort(inputs.begin(), inputs.end());
    } else if (fs::is_regular_file(path)) {
        inputs.push_back(path);
    }
    return inputs;
}

}

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::set<std::string> pending;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--pending" && i + 1 < argc) {
            pending = ReadPending(argv[++i]);
            continue;
        }
        if (!fs::exists(argument)) {
            std::fprintf(stderr, "replay: no such input %s\n", argument.c_str());
            return 2;
        }
        auto found = InputsOf(argument);
        inputs.insert(inputs.end(), found.begin(), found.end());
    }
    int ran = 0, skipped = 0;
    for (const auto& path : inputs) {
        const std::string name = path.parent_path().filename().string() + "/" + path.filename().string();
        if (pending.contains(name)) {
            std::printf("pending %s\n", name.c_str());
            ++skipped;
            continue;
        }
        std::ifstream file(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::printf("running %s (%zu bytes)\n", name.c_str(), bytes.size());
        std::fflush(stdout);
        const auto start = std::chrono::steady_clock::now();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        std::printf("    ok in %lld ms\n", static_cast<long long>(ms));
        ++ran;
    }
    std::printf("replayed %d inputs, %d pending\n", ran, skipped);
    if (ran + skipped == 0) {
        std::fprintf(stderr, "replay: no inputs\n");
        return 2;
    }
    return 0;
}
