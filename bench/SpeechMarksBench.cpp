// Aligning the displayed words of an 18,000-character text with its speech marks, against reading the speech-mark
// file of that text alone (the baseline). The ratio is printed after the runs.

#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"
#include "Scripts/Tools/SpeechToText/WordTextHighlight.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using Corvane::Scripts::Tools::Speech::AWSPollySpeechMark;
using Corvane::Scripts::Tools::SpeechToText::WordTextHighlight;

namespace {

// Builds one synthetic text with its matching speech-mark file, then times two things over them:
// parsing the file, and pairing the text's words with the parsed marks. The first call to Shared()
// creates the fixture, which writes the file and points AWSPollySpeechMark's static path at it, so
// each benchmark calls Shared() before ReadFile(). Parsed marks land in the static
// allSpeechesMark, which the alignment takes as input. main looks both times up by benchmark name
// to print their ratio.
constexpr size_t TextLength = 18000;
constexpr size_t PacketLength = 3000;

// One shown token and the mark values the speech service gives for it.
struct Token {
    std::string shown;
    // Empty for a token that is shown but gets no mark, such as "-"; "l'arbre" gets two.
    std::vector<std::string> spoken;
};

// Values go into the JSON unescaped, so an entry must hold no double quote or backslash. "1
// January 2020" is one mark but three displayed words, as the text is later split at spaces.
const std::vector<Token> Vocabulary = {
    { "Le", { "Le" } }, { "chat", { "chat" } }, { "dort,", { "dort" } }, { "l'arbre", { "l'", "arbre" } },
    { "pousse", { "pousse" } }, { "vite.", { "vite" } }, { "10 000", { "10 000" } }, { "\u00e9l\u00e8ves", { "\u00e9l\u00e8ves" } },
    { "&", { "&amp;" } }, { "\u00ab\u00a0bonjour\u00a0\u00bb", { "bonjour" } }, { "-", {} }, { "3/4", { "3/4" } },
    { "aujourd'hui", { "aujourd'hui" } }, { "maison", { "maison" } }, { "(enfin)", { "enfin" } },
    { "1 January 2020", { "1 January 2020" } }, { "reading", { "reading" } }, { "!", {} },
};

struct Fixture {
    std::filesystem::path folder;
    std::vector<std::string> ocrWords;
    std::string shownText;

    Fixture()
    {
        folder = std::filesystem::temp_directory_path() / ("quilbo-speechmarks-bench-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);

        // The fixed seed gives the same text and marks on every run, so timings stay comparable.
        std::mt19937 random(42);
        std::string lines;
        int packetTime = 0;
        size_t packetStart = 0;
        while (shownText.size() < TextLength) {
            const Token& token = Vocabulary[random() % Vocabulary.size()];
            if (!shownText.empty())
                shownText += ' ';
            // The speaker cuts its text into packets; each packet's times start again at 0.
            if (shownText.size() - packetStart >= PacketLength) {
                // Checked between tokens, so a packet starts at a whole token and may run slightly
                // past PacketLength.
                packetStart = shownText.size();
                packetTime = 0;
            }
            shownText += token.shown;
            for (const auto& value : token.spoken) {
                // Each step is 180 to 379 ms, which keeps the last viseme, 80 ms after its word,
                // ahead of the next word: a word at 250 has visemes at 250, 290 and 330, and the
                // next word comes at 430 or later.
                packetTime += 180 + static_cast<int>(random() % 200);
                lines += "{\"time\":" + std::to_string(packetTime) + ",\"type\":\"word\",\"start\":0,\"end\":1,\"value\":\""
                    + value + "\"}\n";
                for (int viseme = 0; viseme < 3; ++viseme)
                    lines += "{\"time\":" + std::to_string(packetTime + 40 * viseme) + ",\"type\":\"viseme\",\"value\":\"a\"}\n";
            }
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything reads it.
        std::ofstream(folder / "speech.json", std::ios::binary) << lines;
        AWSPollySpeechMark::savedFilePath = (folder / "speech.json").string();

        size_t start = 0;
        while (true) {
            const auto space = shownText.find(' ', start);
            ocrWords.push_back(shownText.substr(start, space == std::string::npos ? std::string::npos : space - start));
            if (space == std::string::npos)
                break;
            start = space + 1;
        }
    }
    ~Fixture()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_ReadFile(benchmark::State& state)
{
    Shared();
    for (auto _ : state) {
        if (!AWSPollySpeechMark::ReadFile())
            state.SkipWithError("the speech-mark file could not be read");
        benchmark::DoNotOptimize(AWSPollySpeechMark::allSpeechesMark.data());
    }
    state.counters["marks"] = static_cast<double>(AWSPollySpeechMark::allSpeechesMark.size());
}

void BM_Align(benchmark::State& state)
{
    auto& fixture = Shared();
    // Read outside the timed loop, so only alignment is measured and this benchmark also works
    // when filtered to run alone.
    if (!AWSPollySpeechMark::ReadFile()) {
        state.SkipWithError("the speech-mark file could not be read");
        return;
    }
    size_t groups = 0;
    for (auto _ : state) {
        WordTextHighlight wth(fixture.ocrWords, AWSPollySpeechMark::allSpeechesMark);
        groups = wth.wordsToHighlight.size();
        benchmark::DoNotOptimize(wth.wordsToHighlight.data());
    }
    state.counters["characters"] = static_cast<double>(fixture.shownText.size());
    state.counters["words"] = static_cast<double>(fixture.ocrWords.size());
    state.counters["groups"] = static_cast<double>(groups);
}

BENCHMARK(BM_ReadFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Align)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The key must match the registered name; if either is absent, as after a filter, no ratio is
    // printed.
    const auto read = reporter.times.find("BM_ReadFile");
    const auto align = reporter.times.find("BM_Align");
    if (read != reporter.times.end() && align != reporter.times.end() && read->second > 0)
        std::printf("Alignment / reading the file: %.2f\n", align->second / read->second);
    benchmark::Shutdown();
    return 0;
}
