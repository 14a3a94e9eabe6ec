/*
 * Draws UI objects into cairo contexts that the test owns and checks what arrives there. The first
 * test writes a PDF page, then reads it back with poppler both as text and as pixels. The second
 * draws on part of an image surface and compares it with RenderToTexture's picture of the same
 * object. Textures count rows from the bottom and cairo surfaces from the top, so one of the two
 * has to be flipped in each comparison.
 */
#include "UI/UITestScene.h"

#include "Text/TextFonts.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <glib.h>
#include <poppler.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;
using namespace Engine::UI;

namespace {

const Color32 kRed32 { 255, 0, 0, 255 };
const Color32 kBlue32 { 0, 0, 255, 255 };

// A pixel of an opaque ARGB32 image surface, y from the top.
Color32 SurfacePixel(cairo_surface_t* surface, int x, int y)
{
    // Cairo may still hold back drawing; the flush completes it before the memory is read
    // directly.
    cairo_surface_flush(surface);
    // Rows are a stride apart, which can be more than width * 4 bytes.
    const auto* row = cairo_image_surface_get_data(surface) + size_t(y) * cairo_image_surface_get_stride(surface);
    uint32_t v;
    // ARGB32 is a 32-bit number in the machine's byte order, so it is copied whole and split by
    // shifts: 0xFFFF0000 gives red 255 and alpha 255.
    std::memcpy(&v, row + size_t(x) * 4, 4);
    return { uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24) };
}

}

TEST(UIRendererContextTest, PdfPageHoldsTheTextAsTextAndTheImageAsDrawn)
{
    Tests::UITestScene scene;
    auto* sheet = scene.Add("Sheet", { 300, 300 }, { 200, 100 });
    auto* label = scene.Add("Label", { 0, 20 }, { 180, 40 }, sheet)->gameObject()->AddComponent<TextElement>();
    label->SetFontRegistry(Tests::TextFonts::Registry());
    label->SetFont(Tests::TextFonts::Andika);
    label->SetFontSize(20);
    label->SetColor(Color::black());
    label->SetText("Bonjour lecture");
    auto texture = std::make_shared<Texture2D>(2, 2, Color::FromBytes(255, 0, 0));
    texture->Apply();
    // Positions count from the parent's centre: in the 200 x 100 sheet the picture spans x 80 to
    // 120 and, from the bottom, y 10 to 30.
    scene.Add("Picture", { 0, -30 }, { 40, 20 }, sheet)->gameObject()->AddComponent<RawImage>()->SetTexture(texture);

    const auto path = std::filesystem::temp_directory_path() / ("quilbo-page-" + std::to_string(::getpid()) + ".pdf");
    cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), 200, 100);
    cairo_t* cr = cairo_create(pdf);
    UIRenderer::RenderToContext(cr, sheet->gameObject(), 200, 100);
    // The texture changes and is drawn elsewhere before the page is written: the page keeps what it was given.
    std::ranges::fill(texture->GetWritablePixelData(), kBlue32);
    texture->Apply();
    auto offscreen = UIRenderer::RenderToTexture(sheet->gameObject(), 200, 100, Color::white());
    EXPECT_EQ(offscreen->GetPixel32(100, 20), kBlue32); // the picture's centre, rows from the bottom
    cairo_show_page(cr);
    cairo_destroy(cr);
    // Finishing the surface writes the end of the PDF and closes the file. It has to come before
    // the status check, which then covers write errors too, and before the file is read.
    cairo_surface_finish(pdf);
    ASSERT_EQ(cairo_surface_status(pdf), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(pdf);

    std::string head(4, '\0');
    std::ifstream(path, std::ios::binary).read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");

    // Poppler opens documents by URI, not by path. The string belongs to the caller and is freed
    // once used.
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    GError* error = nullptr;
    PopplerDocument* document = poppler_document_new_from_file(uri, nullptr, &error);
    g_free(uri);
    ASSERT_TRUE(document) << (error ? error->message : "");
    PopplerPage* page = poppler_document_get_page(document, 0);
    ASSERT_TRUE(page);
    gchar* text = poppler_page_get_text(page);
    // The words are found just when they were written as text; outlines or a bitmap of them would
    // yield nothing here.
    EXPECT_NE(std::string(text ? text : "").find("Bonjour lecture"), std::string::npos) << (text ? text : "");
    g_free(text);

    cairo_surface_t* shown = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100);
    cairo_t* shownContext = cairo_create(shown);
    // Poppler paints no paper, and a new surface is transparent, so white goes down first; the
    // corner sample at (5, 95) depends on it.
    cairo_set_source_rgb(shownContext, 1, 1, 1);
    cairo_paint(shownContext);
    poppler_page_render(page, shownContext);
    cairo_destroy(shownContext);
    EXPECT_EQ(SurfacePixel(shown, 100, 80), kRed32); // y from the top: the picture sits 30 units below the centre
    EXPECT_EQ(SurfacePixel(shown, 5, 95), (Color32 { 255, 255, 255, 255 }));
    cairo_surface_destroy(shown);
    g_object_unref(page);
    g_object_unref(document);
    std::filesystem::remove(path);
}

TEST(UIRendererContextTest, ImageContextGetsTheOffscreenPictureUnderItsOwnTransform)
{
    Tests::UITestScene scene;
    auto* camera = scene.Add("Camera", { 300, 300 }, { 40, 20 });
    auto* bar = scene.Add("Bar", { 0, 0 }, { 20, 4 }, camera);
    bar->gameObject()->AddComponent<Image>()->SetColor(Color::FromBytes(255, 0, 0));
    bar->SetLocalEulerAngles({ 0, 0, 30 });
    // Centred 8 below the middle of a 40 x 20 area, this bar fills rows 1 to 3 from the bottom and
    // runs 30 units past each side, which puts the clipping to the test.
    scene.Add("Wide", { 0, -8 }, { 100, 2 }, camera)->gameObject()->AddComponent<Image>()->SetColor(Color::FromBytes(255, 0, 0));
    const Color background = Color::FromBytes(12, 34, 56, 255);
    auto expected = UIRenderer::RenderToTexture(camera->gameObject(), 40, 20, background);

    // A larger surface whose context the caller has moved: the area starts at (10, 10).
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 40);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_paint(cr);
    // RenderToContext takes no background, so the area gets the colour that RenderToTexture was
    // given.
    cairo_rectangle(cr, 10, 10, 40, 20);
    cairo_set_source_rgb(cr, background.r, background.g, background.b);
    cairo_fill(cr);
    cairo_translate(cr, 10, 10);
    UIRenderer::RenderToContext(cr, camera->gameObject(), 40, 20);
    cairo_matrix_t after;
    cairo_get_matrix(cr, &after);
    EXPECT_EQ(after.x0, 10); // the caller's state comes back
    cairo_destroy(cr);

    const std::pair<int, int> points[] = { { 20, 10 }, { 10, 8 }, { 28, 13 }, { 0, 0 }, { 39, 19 }, { 14, 6 }, { 1, 2 } };
    // Points are in texture coordinates: (1, 2) is read from the surface at (11, 27), 10 for the
    // offset and 17 for the flipped row.
    for (auto [x, y] : points)
        EXPECT_EQ(SurfacePixel(surface, 10 + x, 10 + (19 - y)), expected->GetPixel32(x, y)) << x << "," << y;
    // Two empty pictures would agree as well; these fixed reds show that both bars were really
    // drawn.
    EXPECT_EQ(expected->GetPixel32(20, 10), kRed32);
    EXPECT_EQ(expected->GetPixel32(1, 2), kRed32);
    // Outside the area: untouched, even where the wide bar reaches.
    EXPECT_EQ(SurfacePixel(surface, 5, 5), (Color32 { 0, 255, 0, 255 }));
    // Same row as the wide bar but left of the area, which begins at x = 10. Unclipped, the bar
    // would reach x = -20 and cover this pixel.
    EXPECT_EQ(SurfacePixel(surface, 5, 10 + (19 - 2)), (Color32 { 0, 255, 0, 255 }));
    cairo_surface_destroy(surface);
}
