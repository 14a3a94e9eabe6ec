/*
 * Builds descriptions of single property changes and applies them at a given time. The factories
 * fill only the fields their property needs, and Apply computes the progress from delay, duration
 * and ease, then writes the blended value to the target. Apply keeps no state, so times may come
 * in any order. Targets are weak, and one that is gone is skipped.
 */
#include "Engine/UI/Tween.h"

#include <algorithm>

#include "Engine/Render/Mathf.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

Tween Tween::Move(RectTransform* rect, Vector2 from, Vector2 to, float duration, float delay)
{
    Tween t;
    t.property = Property::AnchoredPosition;
    t.rect = rect;
    t.from = from;
    t.to = to;
    t.duration = duration;
    t.delay = delay;
    return t;
}

Tween Tween::ScaleTo(RectTransform* rect, Vector3 from, Vector3 to, float duration, float delay)
{
    // Move supplies the target and timing; its property and end points are then overwritten.
    Tween t = Move(rect, {}, {}, duration, delay);
    t.property = Property::Scale;
    t.from = from;
    t.to = to;
    return t;
}

Tween Tween::Rotate(RectTransform* rect, float fromDegrees, float toDegrees, float duration, float delay)
{
    Tween t = Move(rect, {}, {}, duration, delay);
    t.property = Property::Rotation;
    // Only z is read back for a rotation.
    t.from = Vector3(0, 0, fromDegrees);
    t.to = Vector3(0, 0, toDegrees);
    return t;
}

Tween Tween::Fade(CanvasGroup* group, float from, float to, float duration, float delay)
{
    Tween t;
    t.property = Property::Alpha;
    t.group = group;
    t.alphaFrom = from;
    t.alphaTo = to;
    t.duration = duration;
    t.delay = delay;
    return t;
}

Tween Tween::Fade(Graphic* graphic, float from, float to, float duration, float delay)
{
    // The cast picks the canvas group overload, as a bare nullptr would fit both. The group stays
    // empty, which makes Apply fall through to the graphic.
    Tween t = Fade(static_cast<CanvasGroup*>(nullptr), from, to, duration, delay);
    t.graphic = graphic;
    return t;
}

Tween Tween::Tint(Graphic* graphic, Color from, Color to, float duration, float delay)
{
    Tween t;
    t.property = Property::Color;
    t.graphic = graphic;
    t.fromColor = from;
    t.toColor = to;
    t.duration = duration;
    t.delay = delay;
    return t;
}

Tween Tween::Flip(Image* image, FrameList frames, float duration, float delay)
{
    Tween t;
    t.property = Property::Frames;
    t.image = image;
    t.frames = std::move(frames);
    t.duration = duration;
    t.delay = delay;
    return t;
}

void Tween::Apply(float time) const
{
    // Progress stays within 0..1: with delay 1 and duration 2, time 2 gives 0.5. Before the delay
    // ends the start value is written, and a zero duration jumps to the end value once the delay
    // is reached, without dividing by zero.
    float k = duration > 0 ? Mathf::Clamp01((time - delay) / duration) : (time >= delay ? 1.0f : 0.0f);
    // Both curves keep 0 and 1 fixed. A progress of 0.25 becomes 0.15625 with EaseInOut and 0.4375
    // with EaseOut.
    if (ease == Ease::EaseInOut)
        k = k * k * (3 - 2 * k);
    else if (ease == Ease::EaseOut)
        k = 1 - (1 - k) * (1 - k);
    auto lerp3 = [k](Vector3 a, Vector3 b) { return Vector3(a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k); };
    switch (property) {
    case Property::AnchoredPosition:
        if (auto* r = rect.get())
            r->SetAnchoredPosition(Vector2(lerp3(from, to)));
        break;
    case Property::Scale:
        if (auto* r = rect.get())
            r->SetLocalScale(lerp3(from, to));
        break;
    case Property::Rotation:
        if (auto* r = rect.get()) {
            // Read first so that the x and y angles survive.
            Vector3 e = r->localEulerAngles();
            e.z = from.z + (to.z - from.z) * k;
            r->SetLocalEulerAngles(e);
        }
        break;
    case Property::Alpha: {
        const float a = alphaFrom + (alphaTo - alphaFrom) * k;
        // A live group takes precedence; for a graphic only the alpha of its colour changes.
        if (auto* g = group.get())
            g->SetAlpha(a);
        else if (auto* gr = graphic.get())
            gr->SetColor(gr->color().WithAlpha(a));
        break;
    }
    case Property::Color:
        if (auto* g = graphic.get())
            g->SetColor(Color::Lerp(fromColor, toColor, k));
        break;
    case Property::Frames:
        if (auto* i = image.get(); i && frames && !frames->empty()) {
            // Linear whatever the ease: a frame stands for its share of the time.
            const float linear = duration > 0 ? Mathf::Clamp01((time - delay) / duration) : (time >= delay ? 1.0f : 0.0f);
            const size_t count = frames->size();
            // Four frames at 0.5 give index 2. At 1 the product is 4, one past the end, so it is
            // capped at 3.
            const size_t index = std::min(count - 1, size_t(linear * float(count)));
            if (i->sprite() != (*frames)[index])
                i->SetSprite((*frames)[index]);
        }
        break;
    }
}

}
