#pragma once
// The edition page as the app lays it out, over the capture fixture, with small pictures whose pixels say where they
// came from: a case shows the page, previews a picture and drives the editor through the page's own handlers or
// through touches on the headless window.

#include "Capture/CaptureFixture.h"

#include "Engine/Render/Texture2D.h"
#include "Scripts/Tools/ImageEdition/EditModeHandler.h"
#include "Scripts/Tools/ImageEdition/EditionImageDisplay.h"
#include "Scripts/Tools/ImageEdition/EditionRendering.h"

#include <memory>

namespace Tests {

namespace ImageEdition = Corvane::Scripts::Tools::ImageEdition;

class EditionFixture : public CaptureFixture {
protected:
    void SetUp() override
    {
        CaptureFixture::SetUp();
        editPage = Find("Screen_Edit_Image");
        edition = editPage->GetComponent<Screens::ScreenImageEditionManager>();
    }

    // Pixel (x, y) is (10 x, 10 y, 100): every pixel tells where it was.
    static std::shared_ptr<Engine::Texture2D> Gradient(int width, int height)
    {
        auto texture = std::make_shared<Engine::Texture2D>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texture->SetPixel32(x, y, { uint8_t(10 * x), uint8_t(10 * y), 100, 255 });
        texture->Apply();
        return texture;
    }

    // The page shown directly, as the capture flow shows it, previewing `picture`.
    void Preview(std::shared_ptr<Engine::Texture2D> picture)
    {
        editPage->SetActive(true);
        edition->SetPreview(std::move(picture));
    }
    // ... and the editor opened by a tap on the preview.
    void OpenEditor(std::shared_ptr<Engine::Texture2D> picture)
    {
        Preview(std::move(picture));
        driver->Step();
        edition->OnPreviewClick();
        driver->Step();
    }

    const Engine::Texture2D& Shown() const { return *edition->DisplayedImage(); }
    ImageEdition::EditModeHandler& Modes() const { return *edition->editModeHandler(); }
    size_t States() const { return Modes().caretaker.undoStack.size(); }

    Engine::GameObject* editPage = nullptr;
    Screens::ScreenImageEditionManager* edition = nullptr;
};

}
