/*
 * Draws bands of a UI tree into a PDF through cairo. Open creates the surface and context,
 * AppendBand places each band below the last and starts pages as needed, and Close finishes the
 * file. Errors go through Fail, whose flag stops further bands and makes Close delete the file.
 */
#include "Engine/UI/PdfWriter.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/AreaRenderer.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo.h>

namespace Engine::UI {

struct PdfWriter::Impl {
    std::filesystem::path path;
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
    bool failed = false;
    int pages = 0;
    // Points used on the current page from its top margin down; a page is started at the first band.
    float used = 0;
    bool pageStarted = false;

    // Finishing the surface flushes its output. The pointers are cleared so that a second call
    // does nothing and the destructor, run after Close, sees no open surface and keeps the
    // finished file.
    void Drop()
    {
        if (context)
            cairo_destroy(context);
        if (surface) {
            cairo_surface_finish(surface);
            cairo_surface_destroy(surface);
        }
        context = nullptr;
        surface = nullptr;
    }
    ~Impl()
    {
        // A writer dropped before Close leaves no partial file.
        const bool open = surface != nullptr;
        Drop();
        if (open) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    }
};

PdfWriter::PdfWriter()
    : m_impl(std::make_unique<Impl>())
{
}

PdfWriter::~PdfWriter() = default;

// Keeps the first error, as later ones are usually its consequences. Misuse counts too: a second
// Open on an open writer also fails the file in progress.
bool PdfWriter::Fail(std::string error)
{
    if (m_error.empty())
        m_error = std::move(error);
    m_impl->failed = true;
    return false;
}

bool PdfWriter::Open(const std::filesystem::path& path)
{
    if (m_impl->surface)
        return Fail("the writer is open already on " + m_impl->path.string());
    m_impl->path = path;
    m_impl->surface = cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight);
    // On failure cairo returns an error surface, not null, and it must still be destroyed.
    // Clearing the pointer then marks the writer as not open.
    if (cairo_surface_status(m_impl->surface) != CAIRO_STATUS_SUCCESS) {
        const std::string why = cairo_status_to_string(cairo_surface_status(m_impl->surface));
        cairo_surface_destroy(m_impl->surface);
        m_impl->surface = nullptr;
        return Fail("cannot create " + path.string() + ": " + why);
    }
    m_impl->context = cairo_create(m_impl->surface);
    return true;
}

bool PdfWriter::isOpen() const { return m_impl->surface && !m_impl->failed; }

int PdfWriter::pageCount() const { return m_impl->pages; }

bool PdfWriter::AppendBand(GameObject* root, const Rect& area, Color background)
{
    if (!isOpen())
        return Fail("a band was added to a writer that is not open");
    if (!root || !RectTransform::Of(root) || area.width <= 0 || area.height <= 0)
        return Fail("a band without a tree or of no size was added");
    const float scale = std::min(1.0f, UsableWidth() / area.width);
    // A band taller than a page is made smaller still, so that it is never cut.
    const float fit = std::min(scale, UsableHeight() / area.height);
    const float width = area.width * fit, height = area.height * fit;
    Impl& p = *m_impl;
    // With 500 points used, a band 300 high passes the 769.89 usable and starts a new page. The
    // 0.01 slack keeps rounding from pushing out a band that just fits.
    if (!p.pageStarted || p.used + height > UsableHeight() + 0.01f) {
        if (p.pageStarted)
            cairo_show_page(p.context);
        p.pageStarted = true;
        p.used = 0;
        ++p.pages;
    }
    cairo_t* cr = p.context;
    cairo_save(cr);
    cairo_translate(cr, kMargin, kMargin + p.used);
    cairo_rectangle(cr, 0, 0, width, height);
    // The clip confines both the background paint, which would otherwise cover the page, and any
    // drawing that reaches outside the area. The restore below removes it with the band's offset
    // and scale.
    cairo_clip(cr);
    cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
    cairo_paint(cr);
    cairo_scale(cr, fit, fit);
    AreaRenderer::DrawArea(cr, root, area);
    cairo_restore(cr);
    p.used += height;
    // A cairo context keeps its first error, so one check here covers all the calls above.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return Fail(std::string("drawing a band failed: ") + cairo_status_to_string(cairo_status(cr)));
    return true;
}

bool PdfWriter::Close()
{
    Impl& p = *m_impl;
    if (!p.surface)
        return Fail("the writer was closed without being open");
    if (!p.failed) {
        // AppendBand emits a page only when the next one begins, so the last is still pending
        // here.
        if (p.pageStarted)
            cairo_show_page(p.context);
        cairo_surface_finish(p.surface);
        // Write errors may only show once the surface is finished, so the status is read after
        // that and before Drop releases the surface.
        if (cairo_surface_status(p.surface) != CAIRO_STATUS_SUCCESS)
            Fail("writing " + p.path.string() + " failed: " + cairo_status_to_string(cairo_surface_status(p.surface)));
        else if (!p.pageStarted)
            Fail("a PDF without a page was asked for");
    }
    p.Drop();
    if (p.failed) {
        std::error_code ignored;
        std::filesystem::remove(p.path, ignored);
        return false;
    }
    return true;
}

}
