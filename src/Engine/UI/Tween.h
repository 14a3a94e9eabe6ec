#pragma once
// One property of one object moving from a value to another over a stretch of an animation state.

#include "Engine/Core/Object.h"
#include "Engine/Render/Color.h"
#include "Engine/Render/Vector3.h"

#include <memory>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Engine::UI {

class Image;
class RectTransform;
class Graphic;
class CanvasGroup;

struct Tween {
    enum class Property { AnchoredPosition, Scale, Rotation, Alpha, Color, Frames };
    // Pictures shown one after another, each for an equal share of the duration. Shared: whoever filled the list
    // may fill it afresh between two plays.
    using FrameList = std::shared_ptr<const std::vector<std::shared_ptr<Sprite>>>;
    enum class Ease { Linear, EaseInOut, EaseOut };

    Property property = Property::AnchoredPosition;
    // The rectangle moved, scaled or turned; the canvas group (else the graphic) whose alpha fades; the graphic
    // whose colour changes.
    WeakPtr<RectTransform> rect;
    WeakPtr<Graphic> graphic;
    WeakPtr<CanvasGroup> group;
    // The image whose picture the frames replace.
    WeakPtr<Image> image;
    FrameList frames;
    Vector3 from;
    Vector3 to;
    Color fromColor;
    Color toColor;
    float alphaFrom = 0;
    float alphaTo = 1;
    float delay = 0;    // seconds from the start of the state
    float duration = 0; // seconds
    Ease ease = Ease::Linear;

    static Tween Move(RectTransform* rect, Vector2 from, Vector2 to, float duration, float delay = 0);
    static Tween ScaleTo(RectTransform* rect, Vector3 from, Vector3 to, float duration, float delay = 0);
    // Degrees about the screen's normal.
    static Tween Rotate(RectTransform* rect, float fromDegrees, float toDegrees, float duration, float delay = 0);
    static Tween Fade(CanvasGroup* group, float from, float to, float duration, float delay = 0);
    static Tween Fade(Graphic* graphic, float from, float to, float duration, float delay = 0);
    static Tween Tint(Graphic* graphic, Color from, Color to, float duration, float delay = 0);
    static Tween Flip(Image* image, FrameList frames, float duration, float delay = 0);

    float end() const { return delay + duration; }
    // Sets the property to where it is `time` seconds into the state.
    void Apply(float time) const;
};

}
