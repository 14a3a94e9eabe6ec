#pragma once
// The loading page "Screen_Capture_Loading": a dimmed background and a progress circle over the app.
//
// Three modes, each showing starting in the plain one:
// - plain: fades out from 1.5 s after it was shown (or as soon as the processing page is active) and closes at 2 s;
// - edit wait (LaunchEditWaiting): stays until the image edition is done, then closes without fading;
// - PDF progress (LaunchPdfGenerationWaiting): the circle follows the export's strips and PDF pages until
//   StopWaitingForPdfGeneration, which the PDF writer calls once the file is closed and the export calls when the
//   file could not be written; the plain timing then closes the loader.
//
// The loader reads the edition page and the export through `sources`, which those fill in when they exist
// (an empty function reads as "absent").

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <functional>

namespace Engine::UI {
class Image;
}

namespace Corvane::Scripts::UI {

class LoaderManager : public Engine::Component {
public:
    struct Sources {
        // The image-edition page's isDoneEditing.
        std::function<bool()> isDoneEditing;
        // The export renderer's strip count and the strip it renders (-1 when idle).
        std::function<int()> renderTotalScriptPart;
        std::function<int()> renderCurrentScriptPart;
        // The PDF writer's image being added (-1 when idle), while a writer exists.
        std::function<int()> pdfCurrentScriptPart;
        // An export is under way (measuring, rendering strips or writing the file).
        std::function<bool()> isExportRunning;
    };
    static inline Sources sources;

    static constexpr float kFadeStart = 1.5f;
    static constexpr float kClose = 2.0f;
    static constexpr float kFadeDuration = 0.5f;

    // The loader of the page "Screen_Capture_Loading" among the router's pages; null without it.
    static LoaderManager* OnLoadingPage();

    void LaunchEditWaiting() { waitingForEdit = true; }
    void LaunchPdfGenerationWaiting() { waitingForPdfGen = true; }
    void StopWaitingForPdfGeneration();
    // Fades every active image of the loader to transparent over 0.5 s of real time.
    void FadeScreen();

    Engine::WeakPtr<Engine::GameObject> captureProcessingScreen;
    Engine::WeakPtr<Engine::UI::Image> background;
    Engine::WeakPtr<Engine::UI::Image> loadingCircle;
    bool fadeStarted = false;
    bool waitingForPdfGen = false;
    bool waitingForEdit = false;
    float time = 0;
    int resultScriptPart = 0;
    int pdfScriptPart = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FadeImagesTo(float alpha, float duration);
    void SetCircleFill(float amount);
    void ResetBackground();
    void ShowPdfProgress(int total);
};

}
