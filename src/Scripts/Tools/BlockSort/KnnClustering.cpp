#include "Scripts/Tools/BlockSort/KnnClustering.h"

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

void KnnClustering::GenerateKnnClusters(const std::vector<LineData>& lineData)
{
    clusters.clear();
    if (lineData.empty())
        return;
    clusters.reserve(lineData.size());
    clusters.push_back(ClusterLineData { lineData, 0.0, 0.0 });

    // Whether the last accepted pair joined two groups that were both already formed.
    bool lastWasMerge = false;
    for (std::size_t step = 1; step < lineData.size(); ++step) {
        ClusterLineData snapshot = clusters.back();
        std::vector<LineData>& lines = snapshot.lineData;

        double best = MAX_MERGE_DISTANCE;
        std::size_t a = 0;
        std::size_t b = 0;
        bool accepted = false;
        for (std::size_t ia = 0; ia < lines.size(); ++ia) {
            const LineData& first = lines[ia];
            for (std::size_t ib = 0; ib < lines.size(); ++ib) {
                const LineData& second = lines[ib];
                if (std::fabs(second.blockTop - first.blockTop) > MAX_TOP_DIFFERENCE)
                    break;
                bool bothAssigned = first.isAssignedToGroup && second.isAssignedToGroup;
                if (bothAssigned ? first.assignedGroup == second.assignedGroup : ia == ib)
                    continue;
                double d = Distance(first.centralPoint, second.centralPoint);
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
        } else if (accepted) {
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

        snapshot.CreateGroupsAndOrderCluster();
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
