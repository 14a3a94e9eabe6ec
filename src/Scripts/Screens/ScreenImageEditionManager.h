#pragma once
// The image-edition page "Screen_Edit_Image", in its least form until its tools come: it shows the image handed to
// it as a preview that shrinks for `secondsToWait` seconds, then hands it on unchanged by itself (isDoneEditing).
// Back hides the page unfinished, which ends the capture that opened it. `hasEditionToSave` says the image
// leaving the page is to be saved to the gallery: a camera photo sets it; hiding the page clears it.
//
//   edition->SetPreview(ocr->_loadedTexture);
//   WaitUntil done([] { return ScreenImageEditionManager::instance->isDoneEditing; });

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <memory>

namespace Engine {
class Texture2D;
namespace UI {
class RawImage;
}
}

namespace Corvane::Scripts::Screens {

class ScreenImageEditionManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<ScreenImageEditionManager> instance;
    // The preview's scale when the page hands the image on.
    static constexpr float kShrunkScale = 0.8f;

    void SetPreview(std::shared_ptr<Engine::Texture2D> texture);
    // Back: the page hides without handing the image on.
    void CancelEdition();

    Engine::WeakPtr<Engine::UI::RawImage> preview;
    float secondsToWait = 2;
    bool isDoneEditing = false;
    bool hasEditionToSave = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine ShrinkAndHandOn();
    void SetPreviewScale(float scale) const;

    Engine::RoutineHandle m_waiting;
};

}
