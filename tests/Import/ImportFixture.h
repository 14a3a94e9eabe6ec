#pragma once
// The capture page with a scripted file chooser (answered at the next frame, as a real one is) and a folder for
// the files the tests write: the import roads as the app runs them.

#include "Capture/CaptureFixture.h"
#include "Import/ImportFixtures.h"

#include "Engine/Core/FrameHook.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Pickers/ScriptedFilePicker.h"
#include "Scripts/Screens/PopUpAskForPage.h"
#include "Scripts/Tools/Service/PdfService.h"
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"

namespace Tests {

using Corvane::Scripts::Screens::PopUpAskForPage;
using Corvane::Scripts::Tools::Service::PdfService;
using Corvane::Scripts::Tools::Stores::TemporaryPdfResults;

class ImportFixture : public CaptureFixture {
protected:
    void SetUp() override
    {
        CaptureFixture::SetUp();
        auto owned = std::make_unique<Platform::ScriptedFilePicker>();
        picker = owned.get();
        Platform::PlatformServices::SetFilePicker(std::move(owned));
        pickerPolling = driver->runtime().AddFrameHook(Engine::Runtime::Phase::Input, [] { Platform::PlatformServices::FilePicker().Poll(); });
        ShowCapturePage();
        driver->RunFor(1.2);
    }

    void TearDown() override
    {
        pickerPolling.reset();
        CaptureFixture::TearDown();
    }

    std::filesystem::path File(const std::string& name) const { return files.Root() / name; }
    // A 3-page PDF whose second page is landscape.
    std::filesystem::path ThreePages(const std::string& name = "three.pdf") const
    {
        Import::WritePdf(File(name), { Import::Portrait("Page un"), Import::Landscape("Page deux"), Import::Portrait("Page trois") });
        return File(name);
    }
    // The file button, answered with `file` (or a cancel).
    void ImportFile(std::optional<std::filesystem::path> file)
    {
        picker->Respond(std::move(file));
        Tap("Screen_Capture/BottomMenu/FileButton");
        driver->Step(2);
    }
    Engine::GameObject* Viewer() const { return Find("Screen_Capture/PdfViewer"); }
    PopUpAskForPage* PagePicker() const { return Viewer()->GetComponent<PopUpAskForPage>(); }
    bool Active(const std::string& path) const
    {
        auto* object = Find(path);
        return object && object->activeInHierarchy();
    }

    Platform::TemporaryFolders files { "quilbo-import" };
    Platform::ScriptedFilePicker* picker = nullptr;
    Engine::FrameHook pickerPolling;
};

}
