#pragma once
// Single-linkage agglomerative clustering of the lines of a page on the distance between their central points.
//
// Every merge is kept as a snapshot (`clusters`); the cut (`optimateClusterIndex`) keeps the merges whose distance
// stays within CLUSTER_CUT_FACTOR times the mean merge distance. The result is
// clusters[optimateClusterIndex].lineData: the lines with their groups, sorted by group, then y, then x.
// The input lines are copied, never changed. Each distance is computed once (n x n doubles); a step scans only the
// pairs above the diagonal unless the tops span more than MAX_TOP_DIFFERENCE, where rows may end early and every
// ordered pair is scanned as defined. Still cubic in the number of lines overall.

#include "Scripts/Tools/BlockSort/ClusterLineData.h"
#include "Scripts/Tools/BlockSort/LineData.h"
#include "Scripts/Tools/BlockSort/Point2D.h"

#include <vector>

namespace Corvane::Scripts::Tools::BlockSort {

class KnnClustering {
public:
    // A cut at the mean itself splits an ordinary column, whose merges are all about equal, wherever rounding noise
    // puts one merge just above the mean; half as much again keeps columns whole and still parts real gaps.
    static constexpr double CLUSTER_CUT_FACTOR = 1.5;
    // No pair this far apart (or farther) is ever merged.
    static constexpr double MAX_MERGE_DISTANCE = 100.0;
    // Partners whose top lies farther than this from the line's top end the scan of that line's partners.
    static constexpr float MAX_TOP_DIFFERENCE = 1.5f;

    explicit KnnClustering(const std::vector<LineData>& lineData);

    static double Distance(const Point2D& a, const Point2D& b);

    // The lines of the chosen snapshot; empty for no input.
    const std::vector<LineData>& Result() const;

    std::vector<ClusterLineData> clusters;
    int optimateClusterIndex = 0;

private:
    void GenerateKnnClusters(const std::vector<LineData>& lineData);
    void SetOptimalClusterIndex();
};

}
