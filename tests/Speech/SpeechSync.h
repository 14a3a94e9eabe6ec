#pragma once
// How well the marked word keeps up with the voice, counted from a reading recorded frame by frame. Frame i's
// sample holds what its scripts hear (the audio position) and the words marked by the end of frame i - 1, so what
// frame i marked is seen in sample i + 1. For each word mark heard: the first frame whose audio reaches the mark's
// time, then the frames until the mark's word is marked (its lag); not marked within 30 frames, it is skipped.
//
//   Tests::SpeechSyncRecording r;   // r.samples once a frame; r.marks, r.groups, r.packets from the reading
//   const auto figures = Tests::CountSpeechSync(r);
//   EXPECT_EQ(figures.skipped, 0);

#include "Scripts/Tools/Speech/SpeechMark.h"
#include "Scripts/Tools/Speech/SpeechPacket.h"
#include "Scripts/Tools/SpeechToText/WordSpeechToText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace Tests {

struct SpeechSyncRecording {
    struct Sample {
        double heardMs = 0;
        std::vector<int> shown;
        bool running = false;
    };
    std::vector<Sample> samples;
    std::vector<Corvane::Scripts::Tools::Speech::SpeechMark> marks;
    std::vector<Corvane::Scripts::Tools::SpeechToText::WordSpeechToText> groups;
    std::vector<Corvane::Scripts::Tools::Speech::SpeechPacket> packets;
    // Where the reading started on the audio's time line, when the samples begin after it; else the position of
    // the first running sample. Marks before it are not heard.
    std::optional<double> startMs;
};

struct SpeechSyncFigures {
    // Marks heard from where the reading started (the first running sample) to the last sample.
    int checked = 0;
    // Of those, aligned with no displayed word (nothing can be marked for them).
    int unaligned = 0;
    int skipped = 0;
    int largestLag = 0;
    // The lag at the first mark of each later packet that was heard, in packet order; -1 when it was skipped.
    std::vector<int> boundaryLags;

    int LargestBoundaryLag() const
    {
        int largest = 0;
        for (int lag : boundaryLags)
            largest = std::max(largest, lag);
        return largest;
    }
    int BoundariesSkipped() const { return static_cast<int>(std::count(boundaryLags.begin(), boundaryLags.end(), -1)); }
};

constexpr int kSpeechSyncSkippedAfterFrames = 30;

inline SpeechSyncFigures CountSpeechSync(const SpeechSyncRecording& r)
{
    SpeechSyncFigures figures;
    const auto& marks = r.marks;
    std::vector<int> groupOfMark(marks.size(), -1);
    for (size_t g = 0; g < r.groups.size(); ++g)
        for (int m : r.groups[g].pollyWords)
            groupOfMark[static_cast<size_t>(m)] = static_cast<int>(g);
    // The first mark of each later packet: packet k's audio starts where the packets before it end.
    std::vector<size_t> boundaries;
    double packetStartMs = 0;
    for (size_t k = 0; k + 1 < r.packets.size(); ++k) {
        packetStartMs += r.packets[k].audioLengthInMs;
        size_t first = 0;
        while (first < marks.size() && marks[first].time < packetStartMs)
            ++first;
        boundaries.push_back(first);
    }

    const auto& samples = r.samples;
    size_t frame = 0;
    while (frame < samples.size() && !samples[frame].running)
        ++frame;
    if (frame == samples.size())
        return figures;
    const double startMs = r.startMs.value_or(samples[frame].heardMs);
    for (size_t m = 0; m < marks.size(); ++m) {
        if (marks[m].time < startMs)
            continue;
        while (frame + 1 < samples.size() && samples[frame].heardMs < marks[m].time)
            ++frame;
        if (frame + 1 >= samples.size())
            break;
        ++figures.checked;
        if (groupOfMark[m] < 0) {
            ++figures.unaligned;
            continue;
        }
        const int word = r.groups[static_cast<size_t>(groupOfMark[m])].ocrWords.front();
        int lag = -1;
        for (size_t j = frame; j + 1 < samples.size() && j <= frame + kSpeechSyncSkippedAfterFrames && lag < 0; ++j) {
            const auto& shown = samples[j + 1].shown;
            if (std::find(shown.begin(), shown.end(), word) != shown.end())
                lag = static_cast<int>(j - frame);
        }
        if (lag < 0)
            ++figures.skipped;
        figures.largestLag = std::max(figures.largestLag, lag);
        if (std::find(boundaries.begin(), boundaries.end(), m) != boundaries.end())
            figures.boundaryLags.push_back(lag);
    }
    return figures;
}

// A reading heard from the top to its end: every mark checked, aligned and marked within `largestLag` frames of its
// time, at every packet boundary too.
inline void ExpectEveryMarkInStep(const SpeechSyncRecording& r, const SpeechSyncFigures& figures, int largestLag)
{
    EXPECT_EQ(figures.checked, static_cast<int>(r.marks.size()));
    EXPECT_EQ(figures.unaligned, 0);
    EXPECT_EQ(figures.skipped, 0);
    EXPECT_LE(figures.largestLag, largestLag);
    EXPECT_EQ(figures.boundaryLags.size(), r.packets.empty() ? 0 : r.packets.size() - 1);
    EXPECT_EQ(figures.BoundariesSkipped(), 0);
    EXPECT_LE(figures.LargestBoundaryLag(), largestLag);
}

}
