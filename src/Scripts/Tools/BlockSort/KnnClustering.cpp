#include "Scripts/Tools/BlockSort/KnnClustering.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Corvane::Scripts::Tools::BlockSort {

KnnClustering::KnnClustering(const std::vector<LineData>& lineData)
{
    GenerateKnnClusters(lineData);
    SetOptimalClusterIndex();
}

double KnnClustering::Distance(const Point2D& a, const Point2D& b)
{
    double dx = a.x - b.x;
    double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

const std::vector<LineData>& KnnClustering::Result() const
{
    static const std::vector<LineData> none;
    return clusters.empty() ? none : clusters[static_cast<std::size_t>(optimateClusterIndex)].lineData;
}

namespace {

// The closest pair a step may merge: strictly closer than MAX_MERGE_DISTANCE, the first such pair in scan order on
// equal distances. `a` is the pair's line in the outer loop.
struct Closest {
    double distance = KnnClustering::MAX_MERGE_DISTANCE;
    std::size_t a = 0;
    std::size_t b = 0;
    bool found = false;
    bool bothAssigned = false;
};

// Two lines of one group are never a pair again; a line is never paired with itself.
bool Pairable(const LineData& first, const LineData& second, bool bothAssigned, bool sameLine)
{
    return bothAssigned ? first.assignedGroup != second.assignedGroup : !sameLine;
}

// Every ordered pair, each row ending at the first partner whose top is too far: the order the ties and the row
// ends are defined in. Needed only when the tops span more than MAX_TOP_DIFFERENCE.
Closest ScanEveryPair(const std::vector<LineData>& lines, const std::vector<std::size_t>& ids, const std::vector<double>& distances)
{
    Closest closest;
    const std::size_t n = lines.size();
    for (std::size_t ia = 0; ia < n; ++ia) {
        const LineData& first = lines[ia];
        const double* row = &distances[ids[ia] * n];
        for (std::size_t ib = 0; ib < n; ++ib) {
            const LineData& second = lines[ib];
            if (std::fabs(second.blockTop - first.blockTop) > KnnClustering::MAX_TOP_DIFFERENCE)
                break;
            bool bothAssigned = first.isAssignedToGroup && second.isAssignedToGroup;
            if (!Pairable(first, second, bothAssigned, ia == ib))
                continue;
            double d = row[ids[ib]];
            if (d < closest.distance)
                closest = { d, ia, ib, true, bothAssigned };
        }
    }
    return closest;
}

// With no row ending early, the test and the distance are symmetric and the first of the closest pairs in the
// full scan is its (lower, higher) form: the pairs above the diagonal give the same answer.
Closest ScanHalfThePairs(const std::vector<LineData>& lines, const std::vector<std::size_t>& ids, const std::vector<double>& distances)
{
    Closest closest;
    const std::size_t n = lines.size();
    for (std::size_t ia = 0; ia < n; ++ia) {
        const LineData& first = lines[ia];
        const double* row = &distances[ids[ia] * n];
        for (std::size_t ib = ia + 1; ib < n; ++ib) {
            const LineData& second = lines[ib];
            bool bothAssigned = first.isAssignedToGroup && second.isAssignedToGroup;
            if (!Pairable(first, second, bothAssigned, false))
                continue;
            double d = row[ids[ib]];
            if (d < closest.distance)
                closest = { d, ia, ib, true, bothAssigned };
        }
    }
    return closest;
}

}

void KnnClustering::GenerateKnnClusters(const std::vector<LineData>& lineData)
{
    clusters.clear();
    if (lineData.empty())
        return;
    const std::size_t n = lineData.size();
    clusters.reserve(n);
    clusters.push_back(ClusterLineData { lineData, 0.0, 0.0 });

    // The points never move, so each distance is computed once, by the lines' places in the input; the snapshots
    // reorder their lines, and `ids` follows them.
    std::vector<double> distances(n * n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            distances[i * n + j] = Distance(lineData[i].centralPoint, lineData[j].centralPoint);
    }
    std::vector<std::size_t> ids(n);
    for (std::size_t i = 0; i < n; ++i)
        ids[i] = i;
    // Rounding is monotonic: when the extreme tops are within the limit, so is every pair's difference.
    float lowest = lineData[0].blockTop;
    float highest = lowest;
    bool unordered = false;
    for (const LineData& line : lineData) {
        lowest = std::min(lowest, line.blockTop);
        highest = std::max(highest, line.blockTop);
        unordered = unordered || std::isnan(line.blockTop);
    }
    const bool rowsEndEarly = unordered || std::fabs(highest - lowest) > MAX_TOP_DIFFERENCE;

    // Whether the last accepted pair joined two groups that were both already formed.
    bool lastWasMerge = false;
    for (std::size_t step = 1; step < n; ++step) {
        ClusterLineData snapshot = clusters.back();
        std::vector<LineData>& lines = snapshot.lineData;

        const Closest closest = rowsEndEarly ? ScanEveryPair(lines, ids, distances) : ScanHalfThePairs(lines, ids, distances);
        const double best = closest.distance;
        const std::size_t a = closest.a;
        const std::size_t b = closest.b;
        if (closest.found)
            lastWasMerge = closest.bothAssigned;

        if (lastWasMerge) {
            // A step that found nothing while the last pair was a merge repeats the merge branch on lines 0 and 0:
            // no group changes, but the step still counts the full distance.
            int from = lines[b].assignedGroup;
            int to = lines[a].assignedGroup;
            for (LineData& line : lines) {
                if (line.isAssignedToGroup && line.assignedGroup == from)
                    line.assignedGroup = to;
            }
            snapshot.distanceAggregate += best;
            snapshot.aggregateDifference = best;
        } else if (closest.found) {
            if (!lines[b].isAssignedToGroup) {
                lines[b].isAssignedToGroup = true;
                lines[b].assignedGroup = lines[a].assignedGroup;
            }
            if (!lines[a].isAssignedToGroup) {
                lines[a].isAssignedToGroup = true;
                lines[a].assignedGroup = lines[b].assignedGroup;
            }
            snapshot.distanceAggregate += best;
            snapshot.aggregateDifference = best;
        }

        snapshot.CreateGroupsAndOrderCluster(ids);
        clusters.push_back(std::move(snapshot));
    }
}

void KnnClustering::SetOptimalClusterIndex()
{
    optimateClusterIndex = 0;
    if (clusters.empty())
        return;
    double mean = clusters.back().distanceAggregate / static_cast<double>(clusters.size() - 1);
    double cut = CLUSTER_CUT_FACTOR * mean;
    for (std::size_t k = 0; k < clusters.size(); ++k) {
        double difference = clusters[k].aggregateDifference;
        if (std::isnan(difference) || std::isnan(cut) || difference > cut)
            break;
        optimateClusterIndex = static_cast<int>(k);
    }
}

}
