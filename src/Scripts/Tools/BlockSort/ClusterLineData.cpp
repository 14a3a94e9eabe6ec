#include "Scripts/Tools/BlockSort/ClusterLineData.h"

#include <algorithm>

namespace Corvane::Scripts::Tools::BlockSort {

void ClusterLineData::CreateGroupsAndOrderCluster()
{
    std::stable_sort(lineData.begin(), lineData.end(),
        [](const LineData& a, const LineData& b) { return a.CompareTo(b) < 0; });
}

}
