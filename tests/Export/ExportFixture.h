#pragma once
// The result pages with the export in place (the off-screen export text, the loader, the Downloads folder and
// the share sheet's double), and a reader for the PDF it writes (poppler, as the PDF viewers of the desktop).
//
//     ShowNewText("Le chat dort.");
//     Export();                                   // the export button, then frames until the export ended
//     auto pdf = ReadPdf(DownloadedPdfs().at(0)); // pages, text, a page as pixels

#include "Result/ResultFixture.h"

#include "Engine/Core/GameObject.h"
#include "Platform/Downloads/FolderDownloads.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Share/MemoryShareSheet.h"
#include "Scene/ExportLayout.h"
#include "Scripts/ProjectConfigs/ProjectConfigManager.h"
#include "Scripts/Screens/ScreenShareManager.h"
#include "Scripts/Tools/Rendering/ResultRendering.h"
#include "Scripts/UI/LoaderManager.h"

#include <cairo.h>
#include <glib.h>
#include <poppler.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Tests {

using Corvane::Scripts::Tools::Rendering::ResultRendering;

// A PDF as poppler reads it: each page's text and its picture at one pixel per point (rows from the top).
struct PdfPages {
    struct Page {
        std::string text;
        int width = 0;
        int height = 0;
        std::vector<Engine::Color32> pixels;
        Engine::Color32 At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    };
    std::vector<Page> pages;
    std::string error;
};

inline PdfPages ReadPdf(const std::filesystem::path& path, int pagesToDraw = 1)
{
    PdfPages out;
    gchar* uri = g_filename_to_uri(std::filesystem::absolute(path).c_str(), nullptr, nullptr);
    GError* error = nullptr;
    PopplerDocument* document = uri ? poppler_document_new_from_file(uri, nullptr, &error) : nullptr;
    g_free(uri);
    if (!document) {
        out.error = error ? error->message : "not opened";
        if (error)
            g_error_free(error);
        return out;
    }
    for (int i = 0; i < poppler_document_get_n_pages(document); ++i) {
        PopplerPage* page = poppler_document_get_page(document, i);
        PdfPages::Page read;
        gchar* text = poppler_page_get_text(page);
        read.text = text ? text : "";
        g_free(text);
        if (i < pagesToDraw) {
            double w = 0, h = 0;
            poppler_page_get_size(page, &w, &h);
            read.width = int(w);
            read.height = int(h);
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, read.width, read.height);
            cairo_t* cr = cairo_create(surface);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            poppler_page_render(page, cr);
            cairo_destroy(cr);
            cairo_surface_flush(surface);
            const unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            for (int y = 0; y < read.height; ++y) {
                for (int x = 0; x < read.width; ++x) {
                    const unsigned char* p = data + size_t(y) * size_t(stride) + size_t(x) * 4;
                    read.pixels.push_back({ p[2], p[1], p[0], p[3] });
                }
            }
            cairo_surface_destroy(surface);
        }
        g_object_unref(page);
        out.pages.push_back(std::move(read));
    }
    g_object_unref(document);
    return out;
}

// The PDF files of a folder, by name.
inline std::vector<std::filesystem::path> PdfsIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".pdf")
            files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

class ExportFixture : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        auto* holder = Engine::GameObject::Create("ResultRendering");
        Scene::BuildResultRendering(*holder);
        rendering = holder->GetComponent<ResultRendering>();
        // This test's own folders: a service made by an earlier test would hold that test's Downloads.
        Platform::PlatformServices::SetDownloads(std::make_unique<Platform::FolderDownloads>(Downloads(), "", Platform::Presence::Headless));
        auto* share = Engine::GameObject::Create("Share");
        auto* configs = share->AddComponent<Corvane::Scripts::ProjectConfigs::ProjectConfigManager>();
        configs->configs.emplace_back();
        configs->InitProjectConfigManager();
        share->AddComponent<Corvane::Scripts::Screens::ScreenShareManager>()->InitScreenShareManager();
        auto sheet = std::make_unique<Platform::MemoryShareSheet>();
        shareSheet = sheet.get();
        Platform::PlatformServices::SetShareSheet(std::move(sheet));
        driver->Step();
    }

    // The export (or share) button of `page`, then frames until the export ended; false when it never ends.
    bool Export(ScreenResultatManager* page = nullptr, ScreenResultatManager::ExportPurpose purpose = ScreenResultatManager::ExportPurpose::Download)
    {
        auto* p = page ? page : portrait;
        p->GeneratePDFButton(purpose);
        // The page's guard is given back once the export it started has ended.
        return driver->RunUntil([p] { return p->isReadyToClick; }, 6000);
    }

    std::filesystem::path Downloads() const { return Platform::PlatformServices::Folders().DownloadsFolder(); }
    std::filesystem::path DataFolder() const { return Platform::PlatformServices::Folders().DataFolder(); }
    // The data folder replaced by a file, so that no PDF can be created there; the test removes it at its end.
    std::filesystem::path DataFolderMadeAFile() const
    {
        const std::filesystem::path data = DataFolder();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data.parent_path());
        std::ofstream(data) << "not a folder";
        return data;
    }

    Corvane::Scripts::UI::LoaderManager* Loader() const { return Find("Screen_Capture_Loading")->GetComponent<Corvane::Scripts::UI::LoaderManager>(); }
    std::string MessageShown(ScreenResultatManager* page = nullptr) const
    {
        auto* p = page ? page : portrait;
        return p->popupDownloadComplete->activeInHierarchy() ? p->popupDownloadCompleteTMP->text() : std::string();
    }

    ResultRendering* rendering = nullptr;
    Platform::MemoryShareSheet* shareSheet = nullptr;
};

}
