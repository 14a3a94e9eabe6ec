#pragma once
// One strip of an export as the capture took it: a band of the export text, `height` rows (1 to 770) from `top`
// rows below the text's top edge, and how many rows at its bottom hold text (a line cut by its lower edge; the whole
// height when no row there is background). The PDF writer draws the band itself, as vectors.

namespace Corvane::Scripts::Tools::Rendering {

struct ExportStrip {
    int index = 0;
    int top = 0;
    int height = 0;
    int textRowsAtBottom = 0;
};

}
