#pragma once
// Writes A4 portrait PDF pages from bands of a UI tree, placed one below the other in a flow as a page layout program
// places images: each band is scaled to the usable width (36-point margins, 523 x 770 points; never enlarged), a band
// that does not fit under the previous one starts a new page. Bands are drawn as vectors: text stays text (and can be
// searched and copied), shapes stay shapes; the band's background is filled first.
//
//     PdfWriter pdf;
//     if (!pdf.Open(path)) log(pdf.error());
//     pdf.AppendBand(root, Rect(0, -770, 523, 770), Color::white());   // root's local space, y up
//     if (!pdf.Close()) log(pdf.error());
//
// A failed open, band or close leaves the writer failed: later calls do nothing and return false, and Close removes
// the partial file. Main thread only (it draws the live tree).

#include "Engine/Render/Color.h"
#include "Engine/Render/Rect.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class PdfWriter {
public:
    static constexpr float kPageWidth = 595.276f;
    static constexpr float kPageHeight = 841.89f;
    static constexpr float kMargin = 36;

    PdfWriter();
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Creates the file, or writes over one already there.
    bool Open(const std::filesystem::path& path);
    bool isOpen() const;
    // Appends the part `area` of root's drawing (root's local units, one point each before scaling) on `background`.
    bool AppendBand(GameObject* root, const Rect& area, Color background);
    // Finishes the file; false (and no file) when anything failed.
    bool Close();

    const std::string& error() const { return m_error; }
    int pageCount() const;
    static float UsableWidth() { return kPageWidth - 2 * kMargin; }
    static float UsableHeight() { return kPageHeight - 2 * kMargin; }

private:
    bool Fail(std::string error);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_error;
};

}
