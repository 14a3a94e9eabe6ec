/*
 * Computes the editor's images pixel by pixel on the CPU: crops, rotations, brightness and mask
 * strokes. Pixels are stored row by row from the bottom, so index y * width + x addresses them
 * throughout. Crop and rotation are static and depend on their arguments alone, while the edited
 * and masked captures also read the stored material. A masked capture paints its strokes first and
 * then passes the result through CaptureEditedImage.
 */
#include "Scripts/Tools/ImageEdition/EditionRendering.h"

#include "Engine/Render/Texture2D.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Scripts::Tools::ImageEdition {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// Rounds to the nearest value, then clamps before narrowing, as the cast alone would wrap: 200 at
// 1.9 gives 380 and becomes 255.
uint8_t Scaled(uint8_t channel, float factor)
{
    return uint8_t(std::clamp(std::lround(float(channel) * factor), 0L, 255L));
}

// One brush mark: the disc of `radius` around each end and the band between them.
void PaintBand(Engine::Texture2D& image, Engine::Vector2 from, Engine::Vector2 to, float radius, Engine::Color32 color)
{
    // Limits the scan to the mark's bounding box, cut to the image. A mark from (10, 10) to (20,
    // 10) with radius 3 scans x 7..23 and y 7..13. One that lies wholly outside leaves an empty
    // range and returns before any pixel is touched.
    const int xMin = std::max(0, int(std::floor(std::min(from.x, to.x) - radius)));
    const int xMax = std::min(image.width() - 1, int(std::ceil(std::max(from.x, to.x) + radius)));
    const int yMin = std::max(0, int(std::floor(std::min(from.y, to.y) - radius)));
    const int yMax = std::min(image.height() - 1, int(std::ceil(std::max(from.y, to.y) + radius)));
    if (xMin > xMax || yMin > yMax)
        return;
    const Engine::Vector2 along = to - from;
    const float lengthSquared = along.sqrMagnitude();
    const float radiusSquared = radius * radius;
    auto pixels = image.GetWritablePixelData();
    for (int y = yMin; y <= yMax; ++y)
        for (int x = xMin; x <= xMax; ++x) {
            // Pixel centres, as a pixel is counted painted when its centre is.
            const Engine::Vector2 p { float(x) + 0.5f, float(y) + 0.5f };
            const Engine::Vector2 offset = p - from;
            // t is how far along the segment the nearest point lies. From (0, 0) to (10, 0), the
            // centre (4.5, 2.5) gives t = 0.45 and a distance of 2.5. Clamping t to 0..1 measures
            // pixels beyond an end from that end, which rounds it off. Equal ends would divide by
            // zero, so t is 0 and the mark is a plain disc.
            float t = lengthSquared > 0 ? (offset.x * along.x + offset.y * along.y) / lengthSquared : 0;
            t = std::clamp(t, 0.0f, 1.0f);
            if ((p - (from + along * t)).sqrMagnitude() <= radiusSquared)
                pixels[size_t(y) * size_t(image.width()) + size_t(x)] = color;
        }
}

}

Engine::Color32 EditionRendering::Brighten(Engine::Color32 pixel, float brightness)
{
    return { Scaled(pixel.r, brightness), Scaled(pixel.g, brightness), Scaled(pixel.b, brightness), pixel.a };
}

std::shared_ptr<Engine::Texture2D> EditionRendering::CaptureCroppedImage(const Engine::UI::RectTransform& cropFrame, const Engine::Texture2D& texture,
    float scaleFactor)
{
    // A scale of zero or less counts as 1, which keeps the divisions below valid.
    const float s = scaleFactor > 0 ? scaleFactor : 1;
    const Engine::Vector2 size = cropFrame.rect().size();
    // Size is settled before position, so that the limits for left and bottom can subtract it. On
    // a 600 x 400 image at scale 0.5, a 200 x 150 frame with offsetMin (50, 25) gives 400 x 300
    // pixels starting at (100, 50).
    const int width = std::clamp(int(std::lround(size.x / s)), 1, std::max(1, texture.width()));
    const int height = std::clamp(int(std::lround(size.y / s)), 1, std::max(1, texture.height()));
    const int left = std::clamp(int(std::lround(cropFrame.offsetMin().x / s)), 0, std::max(0, texture.width() - width));
    const int bottom = std::clamp(int(std::lround(cropFrame.offsetMin().y / s)), 0, std::max(0, texture.height() - height));
    auto result = std::make_shared<Engine::Texture2D>(width, height);
    const auto source = texture.GetPixelData();
    auto target = result->GetWritablePixelData();
    for (int y = 0; y < height; ++y) {
        const auto row = source.subspan(size_t(bottom + y) * size_t(texture.width()) + size_t(left), size_t(width));
        std::copy(row.begin(), row.end(), target.begin() + ptrdiff_t(size_t(y) * size_t(width)));
    }
    result->Apply();
    return result;
}

std::shared_ptr<Engine::Texture2D> EditionRendering::CaptureEditedImage(const Engine::Texture2D& texture) const
{
    auto result = std::make_shared<Engine::Texture2D>(texture);
    if (m_material && m_material->HasProperty("_Brightness")) {
        const float brightness = m_material->GetFloat("_Brightness", 1);
        if (brightness != 1)
            for (auto& pixel : result->GetWritablePixelData())
                pixel = Brighten(pixel, brightness);
    }
    result->Apply();
    return result;
}

// Bounding box of the turned rectangle: 400 x 300 turned by 90 degrees gives 300 x 400. Neither
// sum can exceed the diagonal mathematically, so the cap just absorbs float rounding.
Engine::Vector2 EditionRendering::CalculateSize(Engine::Vector2 originalSize, float rotationAngle)
{
    const float theta = rotationAngle * kDegreesToRadians;
    const float w = originalSize.x, h = originalSize.y;
    const float diagonal = std::sqrt(w * w + h * h);
    return { std::min(diagonal, std::abs(w * std::cos(theta)) + std::abs(h * std::sin(theta))),
        std::min(diagonal, std::abs(w * std::sin(theta)) + std::abs(h * std::cos(theta))) };
}

std::shared_ptr<Engine::Texture2D> EditionRendering::CaptureRotatedImage(float rotationAngle, const Engine::Texture2D& baseTexture)
{
    const Engine::Vector2 box = CalculateSize({ float(baseTexture.width()), float(baseTexture.height()) }, rotationAngle);
    const int width = std::max(1, int(std::lround(box.x)));
    const int height = std::max(1, int(std::lround(box.y)));
    auto result = std::make_shared<Engine::Texture2D>(width, height);
    const int sourceWidth = baseTexture.width(), sourceHeight = baseTexture.height();
    const auto source = baseTexture.GetPixelData();
    auto target = result->GetWritablePixelData();
    // An empty base image has no pixel to sample, so the result is filled with background before
    // the loop could read one.
    if (sourceWidth == 0 || sourceHeight == 0) {
        std::fill(target.begin(), target.end(), kBackground);
        result->Apply();
        return result;
    }
    // Each result pixel's centre turned back by the angle lands on the base image; rows from the bottom, y up.
    const double theta = double(rotationAngle) * double(kDegreesToRadians);
    const double c = std::cos(theta), s = std::sin(theta);
    const double cx = width / 2.0, cy = height / 2.0, sx = sourceWidth / 2.0, sy = sourceHeight / 2.0;
    auto at = [&](int x, int y) { return source[size_t(y) * size_t(sourceWidth) + size_t(x)]; };
    for (int y = 0; y < height; ++y) {
        const double dy = y + 0.5 - cy;
        for (int x = 0; x < width; ++x) {
            const double dx = x + 0.5 - cx;
            // Going from result to source gives each result pixel a value, with no holes. For a 4
            // x 2 base turned by 90 degrees, result pixel (0, 0) has dx -0.5 and dy -1.5, giving u
            // = 0.5 and v = 1.5: the centre of the base's top-left pixel.
            const double u = c * dx + s * dy + sx;
            const double v = -s * dx + c * dy + sy;
            Engine::Color32& out = target[size_t(y) * size_t(width) + size_t(x)];
            if (u < 0 || v < 0 || u > sourceWidth || v > sourceHeight) {
                out = kBackground;
                continue;
            }
            // Pixel centres lie at half units, so subtracting 0.5 makes whole numbers fall on
            // pixels. The clamp lets the outer half pixel repeat the edge colour.
            const double fu = std::clamp(u - 0.5, 0.0, double(sourceWidth - 1));
            const double fv = std::clamp(v - 0.5, 0.0, double(sourceHeight - 1));
            const int x0 = int(fu), y0 = int(fv);
            const int x1 = std::min(x0 + 1, sourceWidth - 1), y1 = std::min(y0 + 1, sourceHeight - 1);
            const double ax = fu - x0, ay = fv - y0;
            const Engine::Color32 p00 = at(x0, y0), p10 = at(x1, y0), p01 = at(x0, y1), p11 = at(x1, y1);
            // Blends along x in both rows, then between the rows. With a 100, b 200 and ax 0.25
            // the lower row gives 125; an upper row of 225 and ay 0.5 then give 175.
            auto mix = [&](uint8_t a, uint8_t b, uint8_t cc, uint8_t d) {
                const double bottom = a + (b - a) * ax;
                const double top = cc + (d - cc) * ax;
                return uint8_t(std::clamp(std::lround(bottom + (top - bottom) * ay), 0L, 255L));
            };
            out = { mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a) };
        }
    }
    result->Apply();
    return result;
}

std::shared_ptr<Engine::Texture2D> EditionRendering::CaptureMaskedImage(const Engine::Texture2D& image, const std::vector<Engine::Vector3>& points) const
{
    Engine::Texture2D painted(image);
    for (size_t i = 0; i < points.size(); ++i) {
        const Engine::Vector3& to = points[i];
        // The first point is paired with itself, so a single tap still paints a disc. Later bands
        // take the radius of their newer point.
        const Engine::Vector3& from = i > 0 ? points[i - 1] : to;
        PaintBand(painted, { from.x, from.y }, { to.x, to.y }, to.z, kMaskColor);
    }
    // Brightness is applied over the paint as well: at 0.5 the white mask comes out as 128.
    return CaptureEditedImage(painted);
}

}
