#pragma once
// How many strips an export takes: the text's rendered height plus 200 rows, in strips of 770 rows, the last one
// 1 to 770 rows high (570 rows give one full strip, 571 give a full one and one of a single row).

#include <cstdint>

namespace Corvane::Scripts::Tools::Rendering {

struct ExportStripPlan {
    static constexpr int kStripHeight = 770;
    static constexpr int kExtraRows = 200;

    int total = 0;
    int lastHeight = 0;

    static ExportStripPlan For(float renderedHeight)
    {
        const int64_t rows = int64_t(renderedHeight > 0 ? renderedHeight : 0) + kExtraRows;
        const int total = int((rows + kStripHeight - 1) / kStripHeight);
        return { total, int(rows - int64_t(kStripHeight) * (total - 1)) };
    }
};

}
