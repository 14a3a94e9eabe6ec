// The speech-mark reader: the input is the speaker's speech-mark file. An input opening with "#" first gives the
// packets' audio lengths on that line ("#1200 -5 2147483647"), as the speaker passes them along.

#include "FuzzTarget.h"
#include "FuzzInput.h"

#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using Corvane::Scripts::Tools::Speech::AWSPollySpeechMark;

namespace {

// The speech-mark file of this process, removed at exit.
struct MarkFile {
    const std::string path = (std::filesystem::temp_directory_path() / ("quilbo-fuzz-speech-" + std::to_string(getpid()) + ".json")).string();
    ~MarkFile() { std::filesystem::remove(path); }
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const MarkFile file;
    std::vector<int> lengths;
    std::string content(reinterpret_cast<const char*>(data), size);
    if (size > 0 && data[0] == '#') {
        Fuzz::Input input(data + 1, size - 1);
        const auto numbers = input.HeaderNumbers();
        for (size_t i = 0; i < numbers.Count() && i < 64; ++i)
            lengths.push_back(static_cast<int>(numbers.Integer(i, 0, INT_MIN, INT_MAX)));
        content = input.Rest();
    }
    std::ofstream(file.path, std::ios::binary | std::ios::trunc) << content;
    AWSPollySpeechMark::savedFilePath = file.path;
    AWSPollySpeechMark::endOfSpeechInMs = 0;
    AWSPollySpeechMark::ReadFile(lengths);
    return 0;
}
