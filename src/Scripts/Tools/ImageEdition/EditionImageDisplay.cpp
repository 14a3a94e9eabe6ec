/*
 * Draws the edited image, going through a cached brightened copy when the brightness is not 1.
 * OnPaint picks the path, and Brightened rebuilds the copy when its key of texture address,
 * version and brightness no longer matches.
 */
#include "Scripts/Tools/ImageEdition/EditionImageDisplay.h"

#include "Engine/Render/Painter.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Tools/ImageEdition/EditionRendering.h"

namespace Corvane::Scripts::Tools::ImageEdition {

void EditionImageDisplay::OnPaint(Engine::Painter& painter)
{
    auto* rect = rectTransform();
    const auto& shown = texture();
    // At brightness 1 the plain image is drawn and the cached copy is freed.
    if (!rect || !shown || brightness() == 1) {
        m_brightened.reset();
        m_brightenedFrom = nullptr;
        RawImage::OnPaint(painter);
        return;
    }
    painter.DrawTexture(*Brightened(*shown, brightness()), rect->rect(), uvRect(), drawColor());
}

const Engine::Texture2D* EditionImageDisplay::Brightened(const Engine::Texture2D& texture, float brightness)
{
    if (m_brightened && m_brightenedFrom == &texture && m_brightenedVersion == texture.version() && m_brightenedBy == brightness)
        return m_brightened.get();
    // Works on a copy, so the texture on display keeps its original pixels and a later brightness
    // starts from them again.
    m_brightened = std::make_shared<Engine::Texture2D>(texture);
    for (auto& pixel : m_brightened->GetWritablePixelData())
        pixel = EditionRendering::Brighten(pixel, brightness);
    m_brightened->Apply();
    m_brightenedFrom = &texture;
    m_brightenedVersion = texture.version();
    m_brightenedBy = brightness;
    return m_brightened.get();
}

}
