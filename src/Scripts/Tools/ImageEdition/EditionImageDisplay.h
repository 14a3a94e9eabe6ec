#pragma once
// The edited image as the editor shows it: a raw image whose material's "_Brightness" multiplies its RGB (clamped,
// alpha kept), as EditionRendering bakes it when editing ends. The brightened picture is kept until the texture,
// its pixels or the value change, so a repaint of the page does not redo it.

#include "Engine/UI/RawImage.h"

#include <cstdint>
#include <memory>

namespace Corvane::Scripts::Tools::ImageEdition {

class EditionImageDisplay : public Engine::UI::RawImage {
public:
    float brightness() const { return material().GetFloat("_Brightness", 1); }

protected:
    void OnPaint(Engine::Painter& painter) override;

private:
    const Engine::Texture2D* Brightened(const Engine::Texture2D& texture, float brightness);

    std::shared_ptr<Engine::Texture2D> m_brightened;
    const Engine::Texture2D* m_brightenedFrom = nullptr;
    uint64_t m_brightenedVersion = 0;
    float m_brightenedBy = 1;
};

}
