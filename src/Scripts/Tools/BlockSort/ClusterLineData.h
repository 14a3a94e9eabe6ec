#pragma once
// One snapshot of the line clustering: every line of the page with its group after some number of merges.

#include "Scripts/Tools/BlockSort/LineData.h"

#include <cstddef>
#include <vector>

namespace Corvane::Scripts::Tools::BlockSort {

class ClusterLineData {
public:
    // Sorts the lines by group, then y, then x (stable, so equal lines keep their order).
    void CreateGroupsAndOrderCluster();
    // The same order; `lineIds` (one per line) is moved along with the lines, so it keeps naming each line.
    void CreateGroupsAndOrderCluster(std::vector<std::size_t>& lineIds);

    std::vector<LineData> lineData;
    double distanceAggregate = 0.0;  // sum of the distances of every merge up to this snapshot
    double aggregateDifference = 0.0; // distance of the merge that made this snapshot; 0 for the first
};

}
