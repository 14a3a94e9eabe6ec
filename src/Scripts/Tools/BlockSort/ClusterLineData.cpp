#include "Scripts/Tools/BlockSort/ClusterLineData.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace Corvane::Scripts::Tools::BlockSort {

namespace {

bool Precedes(const LineData& a, const LineData& b) { return a.CompareTo(b) < 0; }

}

void ClusterLineData::CreateGroupsAndOrderCluster()
{
    std::stable_sort(lineData.begin(), lineData.end(), Precedes);
}

void ClusterLineData::CreateGroupsAndOrderCluster(std::vector<std::size_t>& lineIds)
{
    // A stable sort's order is fully defined, so sorting places and then moving gives the same lines in the same
    // order as sorting the lines themselves.
    std::vector<std::size_t> order(lineData.size());
    std::iota(order.begin(), order.end(), std::size_t { 0 });
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return Precedes(lineData[a], lineData[b]); });
    std::vector<LineData> lines;
    std::vector<std::size_t> ids;
    lines.reserve(order.size());
    ids.reserve(order.size());
    for (std::size_t from : order) {
        lines.push_back(std::move(lineData[from]));
        ids.push_back(lineIds[from]);
    }
    lineData = std::move(lines);
    lineIds = std::move(ids);
}

}
