#pragma once
// A PDF file opened for reading (poppler): its page count and one page at a time rendered to RGBA pixels on white,
// at kRenderDpi, scaled down so that the longer side is at most kMaxLongSide pixels. A file that cannot be opened
// (missing, damaged, encrypted, not a PDF) is a result with a message; so is a page that cannot be rendered.
// One document is used from one thread at a time.
//
//   auto document = PdfDocument::Open(path);
//   if (!document) { log(document.Error()); return; }
//   auto page = document.Value().RenderPage(0, RowOrder::BottomUp);

#include "Platform/Image/DecodedImage.h"
#include "Platform/Image/ImageResult.h"
#include "Platform/Image/RowOrder.h"

#include <memory>
#include <string>

namespace Platform {

class PdfDocument {
public:
    static constexpr double kRenderDpi = 200;
    static constexpr int kMaxLongSide = 2500;

    static ImageResult<PdfDocument> Open(const std::string& path);

    PdfDocument(PdfDocument&&) noexcept;
    PdfDocument& operator=(PdfDocument&&) noexcept;
    ~PdfDocument();

    int PageCount() const;
    // `pageIndex` counts from 0; outside 0 .. PageCount() - 1 is a failure.
    ImageResult<DecodedImage> RenderPage(int pageIndex, RowOrder order) const;

private:
    struct Impl;
    explicit PdfDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}
