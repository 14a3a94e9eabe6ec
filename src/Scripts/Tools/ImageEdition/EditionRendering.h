#pragma once
// The edition page's renders, in software on Texture2D: the area inside the crop frame, the image with the
// display's brightness baked in, the image turned about its centre, and the image with mask strokes painted on.
// Each capture returns a new image and leaves its input untouched, so an image shown or kept in the undo history
// is never changed under its holder.
//
// The display's material is given with ApplyMaterial when editing ends; only CaptureEditedImage (and the masked
// capture built on it) applies it, as RGB times "_Brightness", clamped. A crop is a plain copy of pixels and never
// applies it, so a pending crop captured at the end cannot bake the brightness a second time.
//
//   auto turned = EditionRendering::instance->CaptureRotatedImage(-20, *baseTexture);
//   EditionRendering::instance->ApplyMaterial(display->material());
//   auto baked = EditionRendering::instance->CaptureEditedImage(*display->texture());

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Color.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Vector2.h"
#include "Engine/Render/Vector3.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Texture2D;
namespace UI {
class RectTransform;
}
}

namespace Corvane::Scripts::Tools::ImageEdition {

class EditionRendering : public Engine::Component {
public:
    static inline Engine::StaticInstance<EditionRendering> instance;
    // What a turned image shows where the original does not reach, and what the mask paints: paper white.
    static constexpr Engine::Color32 kBackground { 255, 255, 255, 255 };
    static constexpr Engine::Color32 kMaskColor { 255, 255, 255, 255 };
    static constexpr float kMinBrightness = 0.1f;
    static constexpr float kMaxBrightness = 1.9f;

    void ApplyMaterial(const Engine::Material& material) { m_material = material; }
    void RemoveMaterial() { m_material.reset(); }
    bool hasMaterial() const { return m_material.has_value(); }

    // The part of `texture` inside `cropFrame`, a rectangle stretched over the image shown at `scaleFactor` display
    // units per pixel whose offsets are the crop's insets: (frame size / scaleFactor) pixels from
    // (offsetMin / scaleFactor), kept inside the image.
    static std::shared_ptr<Engine::Texture2D> CaptureCroppedImage(const Engine::UI::RectTransform& cropFrame, const Engine::Texture2D& texture, float scaleFactor);
    // The image as the display draws it with the applied material (a plain copy without one).
    std::shared_ptr<Engine::Texture2D> CaptureEditedImage(const Engine::Texture2D& texture) const;
    // `baseTexture` turned by `rotationAngle` degrees (positive anticlockwise, as the display turns about z), on the
    // box CalculateSize gives, sampled bilinearly; corners outside the image are kBackground.
    static std::shared_ptr<Engine::Texture2D> CaptureRotatedImage(float rotationAngle, const Engine::Texture2D& baseTexture);
    static Engine::Vector2 CalculateSize(Engine::Vector2 originalSize, float rotationAngle);
    // Paints each stroke point (x, y from the bottom-left pixel, z the brush radius, all in image pixels) and the
    // band between consecutive points, then renders as CaptureEditedImage does.
    std::shared_ptr<Engine::Texture2D> CaptureMaskedImage(const Engine::Texture2D& image, const std::vector<Engine::Vector3>& points) const;

    // RGB times `brightness` clamped to the channel's range, alpha kept: the display's "_Brightness".
    static Engine::Color32 Brighten(Engine::Color32 pixel, float brightness);

protected:
    void Awake() override { instance.Set(this); }

private:
    std::optional<Engine::Material> m_material;
};

}
