/*
 * Runs the clustering on small pages with hand-worked answers, then on random pages against a
 * plain reference scan. The test lines carry coordinates in 64ths, which binary holds exactly, so
 * most distances and their sums can be compared with EXPECT_EQ. The constructor does the whole
 * clustering: it leaves one snapshot per step in clusters, and Result() gives the lines of the
 * snapshot picked by optimateClusterIndex. Snapshots are re-sorted as groups form, so the tests
 * follow a line by its text and not by its position.
 */
#include "BlockFixtures.h"

#include "Scripts/Tools/BlockSort/KnnClustering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Tests::BlockSort {
namespace {

using Corvane::Scripts::Tools::BlockSort::ClusterLineData;
using Corvane::Scripts::Tools::BlockSort::KnnClustering;
using Corvane::Scripts::Tools::BlockSort::LineData;
using Corvane::Scripts::Tools::BlockSort::Point2D;

// A line clustered by the given point (in 64ths), numbered by its place in the list.
std::vector<LineData> Lines(const std::vector<Point2D>& points)
{
    // Each line starts with its own index as group number and is not yet assigned, so n points
    // begin as n separate groups.
    std::vector<LineData> lines;
    for (std::size_t k = 0; k < points.size(); ++k) {
        float x = Sixty4(points[k].x);
        float y = Sixty4(points[k].y);
        LineData line("l" + std::to_string(k), x, Sixty4(16), y, Sixty4(1), static_cast<int>(k));
        // The clustering measures between central points. Setting them here makes the distances
        // those between the given points, whatever the width and height of the box.
        line.centralPoint = { x, y };
        lines.push_back(line);
    }
    return lines;
}

// Texts in the order of the list, which shows how a snapshot was sorted.
std::vector<std::string> Texts(const std::vector<LineData>& lines)
{
    std::vector<std::string> texts;
    for (const LineData& line : lines)
        texts.push_back(line.lineText);
    return texts;
}

// Group numbers in the order of the list. After a step that order is the sorted one, so expected
// values are written in sorted order too.
std::vector<int> Groups(const std::vector<LineData>& lines)
{
    std::vector<int> groups;
    for (const LineData& line : lines)
        groups.push_back(line.assignedGroup);
    return groups;
}

// Counts distinct group numbers. Lines that are not assigned count as well, each by the number it
// started with.
std::size_t GroupCount(const std::vector<LineData>& lines)
{
    std::set<int> groups;
    for (const LineData& line : lines)
        groups.insert(line.assignedGroup);
    return groups.size();
}

TEST(KnnClustering, DistanceIsEuclidean)
{
    // A 3-4-5 triangle: 9/4096 + 16/4096 = 25/4096, whose root is exactly 5/64, so no tolerance is
    // needed.
    EXPECT_EQ(KnnClustering::Distance({ 0.0, 0.0 }, { 3.0 / 64, 4.0 / 64 }), 5.0 / 64);
    EXPECT_EQ(KnnClustering::Distance({ 0.5, 0.25 }, { 0.5, 0.25 }), 0.0);
}

TEST(KnnClustering, NoLineGivesNoSnapshot)
{
    KnnClustering clustering({});
    EXPECT_TRUE(clustering.clusters.empty());
    // The index stays 0 although there is no snapshot 0, so Result() has to give an empty list in
    // this case without reading clusters.
    EXPECT_EQ(clustering.optimateClusterIndex, 0);
    EXPECT_TRUE(clustering.Result().empty());
}

TEST(KnnClustering, OneLineKeepsItsOwnGroup)
{
    KnnClustering clustering(Lines({ { 8, 8 } }));
    ASSERT_EQ(clustering.clusters.size(), 1u);
    EXPECT_EQ(clustering.optimateClusterIndex, 0);
    // With one line there is no step to take: the only snapshot is the input, with its starting
    // group number and its flag still false.
    EXPECT_EQ(Groups(clustering.Result()), (std::vector<int> { 0 }));
    EXPECT_FALSE(clustering.Result()[0].isAssignedToGroup);
}

TEST(KnnClustering, TwoLinesAlwaysEndInOneGroup)
{
    // As far apart as a page allows.
    KnnClustering clustering(Lines({ { 0, 0 }, { 63, 63 } }));
    ASSERT_EQ(clustering.clusters.size(), 2u);
    // There is a single merge, so the mean is that merge's own distance d, and d <= 1.5 x d holds
    // however far apart the lines are.
    EXPECT_EQ(clustering.optimateClusterIndex, 1);
    EXPECT_EQ(Groups(clustering.Result()), (std::vector<int> { 0, 0 }));
}

TEST(KnnClustering, CutKeepsMergesUpToHalfAsMuchAgainAsTheMean)
{
    // Lines 0 and 1 are 8/64 apart; line 2 lies the given distance under line 1 (single linkage: to the nearer).
    // Mean = (8 + d) / 2, so the second merge is made while d <= 1.5 x (8 + d) / 2, that is d <= 24.
    struct Case {
        double secondDistance;
        std::vector<int> groups;
    };
    const Case cases[] = {
        { 8, { 0, 0, 0 } },
        { 23, { 0, 0, 0 } },
        { 24, { 0, 0, 0 } },
        { 25, { 0, 0, 2 } },
        { 32, { 0, 0, 2 } }, // merges at 0.125 and 0.5, mean 0.3125: line 2 stays alone
    };
    for (const Case& c : cases) {
        KnnClustering clustering(Lines({ { 0, 0 }, { 0, 8 }, { 0, 8 + c.secondDistance } }));
        // The snapshots run on to a single group even when the result is cut earlier, so the
        // second merge can be checked in every case.
        ASSERT_EQ(clustering.clusters.size(), 3u);
        // aggregateDifference is the distance of that step alone, while distanceAggregate is the
        // sum of all steps so far.
        EXPECT_EQ(clustering.clusters[1].aggregateDifference, 8.0 / 64) << c.secondDistance;
        EXPECT_EQ(clustering.clusters[2].aggregateDifference, c.secondDistance / 64) << c.secondDistance;
        EXPECT_EQ(clustering.clusters[2].distanceAggregate, (8.0 + c.secondDistance) / 64) << c.secondDistance;
        EXPECT_EQ(Groups(clustering.Result()), c.groups) << c.secondDistance;
    }
}

TEST(KnnClustering, EqualDistancesTakeThePairMetFirstInScanOrder)
{
    // Three lines 8/64 apart in a row: of the two pairs at 8/64, the first step joins the one the scan meets first.
    struct Case {
        std::vector<Point2D> points;
        std::vector<std::string> joinedFirst;
    };
    // In the last case row 0 meets l1 at 16/64 and then l2 at 8/64, and takes l2. The pair l1 and
    // l2 is also 8/64 apart but comes later, and an equal distance does not replace the one
    // already found.
    const Case cases[] = {
        { { { 0, 8 }, { 8, 8 }, { 16, 8 } }, { "l0", "l1" } },
        { { { 16, 8 }, { 8, 8 }, { 0, 8 } }, { "l0", "l1" } },
        { { { 8, 8 }, { 16, 8 }, { 0, 8 } }, { "l0", "l1" } },
        { { { 16, 8 }, { 0, 8 }, { 8, 8 } }, { "l0", "l2" } },
    };
    for (const Case& c : cases) {
        KnnClustering clustering(Lines(c.points));
        // After one step only the two lines just joined have the flag set, so the flag picks out
        // the pair.
        const std::vector<LineData>& step1 = clustering.clusters[1].lineData;
        std::vector<std::string> grouped;
        for (const LineData& line : step1) {
            if (line.isAssignedToGroup)
                grouped.push_back(line.lineText);
        }
        // The snapshot is sorted by position, which in the second case puts l1 (x = 8) before l0
        // (x = 16). Sorting the texts makes the comparison independent of that.
        std::sort(grouped.begin(), grouped.end());
        EXPECT_EQ(grouped, c.joinedFirst);
    }
}

TEST(KnnClustering, EverySnapshotHasOneGroupLessAndIsSorted)
{
    std::vector<LineData> input = Lines({ { 4, 40 }, { 4, 2 }, { 36, 3 }, { 5, 6 }, { 36, 41 }, { 37, 7 }, { 4, 10 } });
    KnnClustering clustering(input);
    ASSERT_EQ(clustering.clusters.size(), input.size());
    // The first snapshot is the input as given; every later one is sorted by group, then y, then x.
    EXPECT_EQ(Texts(clustering.clusters[0].lineData), Texts(input));
    for (std::size_t s = 0; s < clustering.clusters.size(); ++s) {
        const std::vector<LineData>& lines = clustering.clusters[s].lineData;
        // Seven groups at snapshot 0, six at snapshot 1, down to one at snapshot 6.
        EXPECT_EQ(GroupCount(lines), input.size() - s) << s;
        // Snapshot 0 is left out by s > 0, because the input is in no order: its first line has y
        // = 40 and its second y = 2.
        for (std::size_t k = 1; s > 0 && k < lines.size(); ++k)
            EXPECT_LE(lines[k - 1].CompareTo(lines[k]), 0) << s;
    }
    // An unassigned line that joins a group takes that group's identifier.
    std::set<int> identifiers;
    for (const LineData& line : clustering.clusters.back().lineData)
        identifiers.insert(line.assignedGroup);
    EXPECT_EQ(identifiers.size(), 1u);
}

TEST(KnnClustering, LeavesItsInputUnchanged)
{
    std::vector<LineData> input = Lines({ { 0, 0 }, { 0, 4 }, { 0, 8 } });
    std::vector<LineData> copy = input;
    KnnClustering clustering(input);
    // Makes sure that lines were really merged. Without a merge, an unchanged input would prove
    // nothing.
    ASSERT_EQ(GroupCount(clustering.Result()), 1u);
    for (std::size_t k = 0; k < input.size(); ++k) {
        EXPECT_EQ(input[k].assignedGroup, copy[k].assignedGroup);
        EXPECT_EQ(input[k].isAssignedToGroup, copy[k].isAssignedToGroup);
    }
}

TEST(KnnClustering, AnEvenColumnWithRoundingNoiseStaysOneGroup)
{
    // Evenly spaced lines whose tops carry single-precision noise: every merge is about the mean, some just above.
    std::vector<LineData> lines;
    for (int k = 0; k < 40; ++k) {
        // Neither constant is exact in binary, so rounding makes the gaps between neighbouring
        // tops differ slightly although the step is the same.
        float top = 0.05f + static_cast<float>(k) * 0.0213f;
        LineData line("l" + std::to_string(k), 0.1f, 0.7f, top, 0.015f, k);
        // The left points share one x, so the distance between two lines is purely vertical.
        line.centralPoint = line.leftPoint;
        lines.push_back(line);
    }
    KnnClustering clustering(lines);

    // The first snapshot has no merge behind it, so 40 snapshots stand for 39 merges.
    const double mean = clustering.clusters.back().distanceAggregate / (clustering.clusters.size() - 1);
    bool someMergeAboveMean = false;
    for (const auto& snapshot : clustering.clusters)
        someMergeAboveMean = someMergeAboveMean || snapshot.aggregateDifference > mean;
    EXPECT_TRUE(someMergeAboveMean) << "the column must exercise the noise";
    // A cut placed right at the mean would split this column. The margin of half the mean absorbs
    // the noise.
    EXPECT_EQ(GroupCount(clustering.Result()), 1u);
    // With all lines in one group the sort falls to y, which restores the order from top to
    // bottom.
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(clustering.Result()[static_cast<std::size_t>(k)].lineText, "l" + std::to_string(k));
}

// The clustering as first written: every ordered pair scanned at every step, each distance computed where it is
// needed. The clustering must give exactly its snapshots.
std::vector<ClusterLineData> StraightforwardClusters(const std::vector<LineData>& input)
{
    // Snapshot 0 is the untouched input, with no distance added yet.
    std::vector<ClusterLineData> clusters { ClusterLineData { input, 0.0, 0.0 } };
    // Tells whether the best pair joins two existing groups. It is written only when a closer pair
    // is found and lives across steps, so a step that finds none keeps the earlier value.
    bool lastWasMerge = false;
    for (std::size_t step = 1; step < input.size(); ++step) {
        // Each step works on a copy of the last snapshot, already sorted. That order also decides
        // which of two equally near pairs is met first.
        ClusterLineData snapshot = clusters.back();
        std::vector<LineData>& lines = snapshot.lineData;
        // Being the starting value of a strict comparison, this is also a limit: a pair exactly
        // this far apart is not joined.
        double best = KnnClustering::MAX_MERGE_DISTANCE;
        std::size_t a = 0;
        std::size_t b = 0;
        bool accepted = false;
        for (std::size_t ia = 0; ia < lines.size(); ++ia) {
            for (std::size_t ib = 0; ib < lines.size(); ++ib) {
                // Ends the whole row, not just this pair: partners later in the list are not
                // looked at from this row, even if they are near. Skipping the pair instead would
                // give other snapshots.
                if (std::fabs(lines[ib].blockTop - lines[ia].blockTop) > KnnClustering::MAX_TOP_DIFFERENCE)
                    break;
                bool bothAssigned = lines[ia].isAssignedToGroup && lines[ib].isAssignedToGroup;
                // Two assigned lines are skipped when they share a group, which covers a line met
                // with itself. Otherwise the only pair to skip is a line with itself.
                if (bothAssigned ? lines[ia].assignedGroup == lines[ib].assignedGroup : ia == ib)
                    continue;
                double d = KnnClustering::Distance(lines[ia].centralPoint, lines[ib].centralPoint);
                // Strictly less, so the first of several equal distances is kept.
                if (d < best) {
                    best = d;
                    a = ia;
                    b = ib;
                    accepted = true;
                    lastWasMerge = bothAssigned;
                }
            }
        }
        if (lastWasMerge) {
            // Both numbers are read before the loop, since the loop overwrites the group of line b
            // itself.
            int from = lines[b].assignedGroup;
            int to = lines[a].assignedGroup;
            for (LineData& line : lines) {
                if (line.isAssignedToGroup && line.assignedGroup == from)
                    line.assignedGroup = to;
            }
        } else if (accepted) {
            // The order matters when neither line is assigned: b first takes a's number, then a is
            // flagged and reads the same number back from b. With a in group 0 and b in group 1,
            // both end in group 0. If only b was assigned, a takes b's number.
            if (!lines[b].isAssignedToGroup) {
                lines[b].isAssignedToGroup = true;
                lines[b].assignedGroup = lines[a].assignedGroup;
            }
            if (!lines[a].isAssignedToGroup) {
                lines[a].isAssignedToGroup = true;
                lines[a].assignedGroup = lines[b].assignedGroup;
            }
        }
        if (lastWasMerge || accepted) {
            snapshot.distanceAggregate += best;
            snapshot.aggregateDifference = best;
        }
        // Reorders the lines, so the positions a and b mean nothing after this call.
        snapshot.CreateGroupsAndOrderCluster();
        clusters.push_back(std::move(snapshot));
    }
    return clusters;
}

TEST(KnnClustering, ARowEndsAtThePartnerWhoseTopIsTooFar)
{
    // Line 1 lies over three pages below: rows 0 and 1 end before meeting anyone, so lines 0 and 2 are first met
    // from row 2, and line 0 takes line 2's group.
    KnnClustering clustering(Lines({ { 0, 0 }, { 0, 200 }, { 1, 0 } }));
    // A snapshot is added for each step, even for the second one here, where the remaining line is
    // out of reach of the other two.
    ASSERT_EQ(clustering.clusters.size(), 3u);
    // Group 1 sorts before group 2. Within group 2 the y values are equal, so x puts l0 (0) before
    // l2 (1).
    EXPECT_EQ(Texts(clustering.clusters[1].lineData), (std::vector<std::string> { "l1", "l0", "l2" }));
    EXPECT_EQ(Groups(clustering.clusters[1].lineData), (std::vector<int> { 1, 2, 2 }));
}

TEST(KnnClustering, GivesTheSnapshotsOfTheStraightforwardScan)
{
    // Random pages on a grid of 64ths, so equal distances are common; with tops beyond 1.5 some rows end early.
    struct Case {
        int height; // in 64ths
        int pages;
    };
    const Case cases[] = { { 64, 40 }, { 4 * 64, 40 } };
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing page
    // comes back on the next run.
    std::mt19937 random(7);
    for (const Case& c : cases) {
        for (int page = 0; page < c.pages; ++page) {
            std::vector<Point2D> points;
            // From 2 to 41 lines, so there is at least one step to compare.
            const int count = 2 + static_cast<int>(random() % 40);
            // Values in braces are evaluated from left to right, so x is drawn before y and the
            // pages are the same with every compiler.
            for (int k = 0; k < count; ++k)
                points.push_back({ static_cast<double>(random() % 64), static_cast<double>(random() % static_cast<unsigned>(c.height)) });
            const std::vector<LineData> lines = Lines(points);
            SCOPED_TRACE(std::to_string(c.height) + " high, page " + std::to_string(page));
            const std::vector<ClusterLineData> expected = StraightforwardClusters(lines);
            KnnClustering clustering(lines);
            // Stops here on a different count, because the loop below indexes both lists.
            ASSERT_EQ(clustering.clusters.size(), expected.size());
            for (std::size_t k = 0; k < expected.size(); ++k) {
                SCOPED_TRACE("snapshot " + std::to_string(k));
                EXPECT_EQ(Texts(clustering.clusters[k].lineData), Texts(expected[k].lineData));
                EXPECT_EQ(Groups(clustering.clusters[k].lineData), Groups(expected[k].lineData));
                // Exact comparison of the sums: the distances have to be equal and added in the
                // same order.
                EXPECT_EQ(clustering.clusters[k].distanceAggregate, expected[k].distanceAggregate);
                EXPECT_EQ(clustering.clusters[k].aggregateDifference, expected[k].aggregateDifference);
            }
        }
    }
}

}
}
