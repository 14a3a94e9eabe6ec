/*
 * Draws the tutorial's wizard in code and returns him as sprites: one for each pose, the frames of
 * his appearance and the frames of his moving wand. Poses() is the source of the still pictures;
 * Draw gives a pose a fresh canvas, DrawGuide paints the parts from back to front, and the canvas
 * becomes a sprite. Later parts cover earlier ones, so the order of the drawing calls is part of
 * the picture. BuildGuideSprites and GuideShowingDirections walk the same list, which lets callers
 * use one index for both. Coordinates have y growing downwards, and only the showing directions
 * are turned to y up.
 */
#include "Scene/TutorialArt.h"

#include "Scene/ArtCanvas.h"
#include "Scene/ArtPath.h"
#include "Scene/Palette.h"

#include <cmath>
#include <numbers>

// The guide: a small wizard in the app's colours, outlined in its dark blue so that he reads on the dimmed pages
// as on white. He faces the reader; the hand that shows things is on his left (the picture's right), towards the
// control he stands beside, and the overlay mirrors him where the control lies on the other side.

namespace Scene {

using Engine::Color;
using Engine::Matrix2D;
using Engine::Vector2;

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 400;
// The outline that stays visible outside a shape. Strokes laid under a fill are widened by twice
// this, since they show on both sides.
constexpr float kLine = 5;

const Color kOutline = Palette::dark;
const Color kRobeShade = Color::Lerp(Palette::primary, Palette::dark, 0.45f);
const Color kWhiteShade = Color::Lerp(Palette::white, Palette::primary, 0.12f);
const Color kCheek = Color::Lerp(Palette::white, Palette::accent, 0.6f);
const Color kShadow = Palette::dark.WithAlpha(0.22f);

// Besides the fingers in DrawHand, the shape decides whether a wand is drawn, whether the left
// sleeve lies over the right one, and whether a pose counts as showing something.
enum class HandShape { Resting, Pointing, Open, HoldingWand };

// The sleeve runs through the three points as one bent line. The hand point is also the centre of
// the palm and the origin from which fingers, wand and ripples are measured, so moving it moves
// them all.
struct Arm {
    Vector2 shoulder;
    Vector2 elbow;
    Vector2 hand;
    HandShape shape = HandShape::Resting;
    // Where the finger, the palm or the wand points (any length).
    Vector2 direction { 1, 0 };
};

enum class Ripples { None, Pressing };

// Right and left are the picture's sides, not the wizard's own. The ripples follow the right arm
// only.
struct Pose {
    Arm right;
    Arm left;
    Ripples ripples = Ripples::None;
    // 0..1 through the wand's twinkle, for the loop.
    float twinkle = 0;
};

constexpr Vector2 kRightShoulder { 170, 224 };
constexpr Vector2 kLeftShoulder { 110, 224 };
const Arm kLeftAtRest { kLeftShoulder, { 90, 258 }, { 96, 296 }, HandShape::Resting, { 0, 1 } };

// A zero vector has no direction and would divide by zero, so it gives (1, 0), pointing right.
Vector2 Normalized(Vector2 v)
{
    const float length = std::hypot(v.x, v.y);
    return length > 0 ? v / length : Vector2(1, 0);
}

// With y growing downwards, negative angles point up: -64 gives about (0.44, -0.90), up and to the
// right.
Vector2 AtAngle(float degrees)
{
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return { std::cos(a), std::sin(a) };
}

// Shared by the still wand pose and the wand's loop: the arm is fixed and only the wand's angle
// and twinkle vary, so the loop can start from the still picture without a jump.
Pose WandPose(float wandDegrees, float twinkle)
{
    return { { kRightShoulder, { 202, 262 }, { 230, 246 }, HandShape::HoldingWand, AtAngle(wandDegrees) }, kLeftAtRest,
        Ripples::None, twinkle };
}

// In pose order: with wand, hand top, hand centre, hand bottom, wand up, both hands, click.
std::vector<Pose> Poses()
{
    // The position in this list is what callers index by: the first entry is the default for the
    // appearing frames, and the translation guide takes entry 4, the raised wand. A new pose in
    // the middle would shift the ones after it.
    return {
        WandPose(-64, 0),
        { { kRightShoulder, { 206, 206 }, { 230, 162 }, HandShape::Pointing, { 0.35f, -1 } }, kLeftAtRest },
        { { kRightShoulder, { 208, 238 }, { 246, 232 }, HandShape::Pointing, { 1, -0.05f } }, kLeftAtRest },
        { { kRightShoulder, { 204, 262 }, { 234, 298 }, HandShape::Pointing, { 0.55f, 1 } }, kLeftAtRest },
        { { kRightShoulder, { 212, 214 }, { 222, 166 }, HandShape::HoldingWand, AtAngle(-82) }, kLeftAtRest },
        { { kRightShoulder, { 208, 214 }, { 246, 178 }, HandShape::Open, { 0.7f, -0.7f } },
            { kLeftShoulder, { 72, 214 }, { 34, 178 }, HandShape::Open, { -0.7f, -0.7f } } },
        { { kRightShoulder, { 206, 254 }, { 236, 284 }, HandShape::Pointing, { 0.45f, 1 } }, kLeftAtRest,
            Ripples::Pressing },
    };
}

// Shapes drawn as one silhouette: every outline first, then every fill, so that they merge.
void FillMerged(ArtCanvas& canvas, const std::vector<std::vector<Vector2>>& shapes, Color fill, float line = kLine)
{
    for (const auto& shape : shapes) {
        std::vector<Vector2> ring = shape;
        ring.push_back(shape.front());
        canvas.Stroke(ring, 2 * line, kOutline);
    }
    for (const auto& shape : shapes)
        canvas.Fill(shape, fill);
}

void DrawSparkle(ArtCanvas& canvas, Vector2 center, float size, Color color, float rotation = 0)
{
    // The inner radius is 28% of the outer one, which gives four thin rays.
    canvas.Fill(ArtPath::Star(center, size, size * 0.28f, 4, rotation), color);
}

void DrawWand(ArtCanvas& canvas, const Arm& arm, float twinkle)
{
    const Vector2 d = Normalized(arm.direction);
    // The shaft reaches 22 behind the hand and 76 ahead of it. The hand is drawn later, over the
    // shaft, and so seems to grip it.
    const Vector2 tail = arm.hand - d * 22, tip = arm.hand + d * 76;
    canvas.Stroke({ tail, tip }, 10 + 2 * 3.5f, kOutline);
    canvas.Stroke({ tail, tip }, 10, Palette::dark);
    canvas.Stroke({ tip - d * 16, tip }, 10, Palette::white);
    // The star at the tip, and two glints that take turns.
    const Vector2 star = tip + d * 14;
    canvas.FillOutlined(ArtPath::Star(star, 22, 10, 5, twinkle * 36), Palette::accent, kOutline, 4);
    // Runs from 1 at twinkle 0 down to 0 at one half and back to 1. The glints use a and 1 - a, so
    // their sizes go from 12 and 5 to 5 and 12, and their sum stays 17.
    const float a = 0.5f + 0.5f * std::cos(twinkle * 2 * std::numbers::pi_v<float>);
    // The direction turned a quarter: for a wand pointing right, (1, 0), side is (0, 1), down in
    // the picture.
    const Vector2 side { -d.y, d.x };
    DrawSparkle(canvas, star + d * 30 - side * 10, 5 + 7 * a, Palette::accent, 20);
    DrawSparkle(canvas, star - side * 30 + d * 4, 5 + 7 * (1 - a), Palette::white, -10);
}

void DrawSleeve(ArtCanvas& canvas, const Arm& arm)
{
    const std::vector<Vector2> line { arm.shoulder, arm.elbow, arm.hand };
    // 42 wide under a fill 32 wide, which leaves 5 of outline on each side.
    canvas.Stroke(line, 32 + 2 * kLine, kOutline);
    canvas.Stroke(line, 32, Palette::primary);
    // A cuff in the accent colour, just before the hand.
    const Vector2 d = Normalized(arm.hand - arm.elbow);
    const std::vector<Vector2> cuff { arm.hand - d * 18, arm.hand - d * 10 };
    canvas.Stroke(cuff, 34 + 2 * kLine, kOutline);
    canvas.Stroke(cuff, 34, Palette::accent);
}

// Collects the palm and fingers as separate shapes and leaves it to FillMerged to join them. A
// resting hand or one with the wand is the palm alone.
void DrawHand(ArtCanvas& canvas, const Arm& arm)
{
    const Vector2 d = Normalized(arm.direction);
    const Vector2 side { -d.y, d.x };
    std::vector<std::vector<Vector2>> shapes { ArtPath::Circle(arm.hand, 15) };
    switch (arm.shape) {
    case HandShape::Pointing:
        shapes.push_back(ArtPath::Capsule(arm.hand, arm.hand + d * 30, 6.5f));
        // A short second finger off to one side: for a hand pointing right it ends 6 ahead of the
        // palm's centre and 15 below it.
        shapes.push_back(ArtPath::Capsule(arm.hand, arm.hand + d * 6 + side * 15, 5.5f));
        break;
    case HandShape::Open:
        for (float spread : { -0.55f, 0.0f, 0.55f }) {
            // A spread of 0.55 to the side turns a finger by about 29 degrees; normalizing
            // afterwards keeps the outer two as long as the middle one.
            const Vector2 f = Normalized(d + side * spread);
            shapes.push_back(ArtPath::Capsule(arm.hand, arm.hand + f * 24, 5.5f));
        }
        break;
    case HandShape::Resting:
    case HandShape::HoldingWand:
        break;
    }
    FillMerged(canvas, shapes, Palette::white, 4);
}

void DrawRipples(ArtCanvas& canvas, const Arm& arm)
{
    const Vector2 d = Normalized(arm.direction);
    // The finger's line ends 30 from the hand; 38 puts the centre of the ripples just beyond it.
    const Vector2 fingertip = arm.hand + d * 38;
    const float facing = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
    for (float radius : { 14.0f, 26.0f }) {
        // The path has to start at the point where the arc begins, at the same angle and radius,
        // or a straight piece would join the two. Each arc spans 140 degrees, centred on the
        // pointing direction.
        ArtPath arc(fingertip + AtAngle(facing - 70) * radius);
        arc.ArcTo(fingertip, radius, facing - 70, facing + 70);
        canvas.Stroke(arc.Points(), 5, Palette::accent);
    }
}

void DrawRobe(ArtCanvas& canvas)
{
    const std::vector<Vector2> robe = ArtPath({ 112, 206 })
                                          .CurveTo({ 96, 250 }, { 76, 310 }, { 62, 362 })
                                          .QuadTo({ 140, 386 }, { 218, 362 })
                                          .CurveTo({ 204, 310 }, { 184, 250 }, { 168, 206 })
                                          .Points();
    canvas.FillOutlined(robe, Palette::primary, kOutline, kLine);
    // The side away from the light, then the hem in the accent colour.
    canvas.Fill(ArtPath::ClipConvex(robe, { { 170, 190 }, { 300, 190 }, { 300, 400 }, { 190, 400 } }), kRobeShade);
    canvas.Fill(ArtPath::ClipConvex(robe, { { 0, 346 }, { 300, 346 }, { 300, 400 }, { 0, 400 } }), Palette::accent);
    DrawSparkle(canvas, { 92, 326 }, 10, Palette::accent, 0);
    DrawSparkle(canvas, { 190, 316 }, 8, Palette::accent, 0);
    DrawSparkle(canvas, { 168, 334 }, 5, Palette::white, 0);
}

// Goes from back to front: face, cheeks and eyes, then the beard over the lower face, then smile,
// moustache and nose on top of the beard.
void DrawBeardAndFace(ArtCanvas& canvas)
{
    const Vector2 face { 140, 170 };
    canvas.FillOutlined(ArtPath::Circle(face, 44), Palette::white, kOutline, kLine);
    canvas.Fill(ArtPath::Ellipse({ 112, 184 }, 9, 6), kCheek);
    canvas.Fill(ArtPath::Ellipse({ 168, 184 }, 9, 6), kCheek);
    for (float x : { 124.0f, 156.0f }) {
        canvas.Fill(ArtPath::Ellipse({ x, 166 }, 6, 8.5f), Palette::dark);
        // The glint lies 2 to the right of and 4 above the centre of each eye, on the same side in
        // both, so that the eyes look the same way.
        canvas.Fill(ArtPath::Circle({ x + 2, 162 }, 2.4f), Palette::white);
    }

    // The beard hangs from the cheeks over the chest, cut in three soft points.
    const std::vector<Vector2> beard = ArtPath({ 98, 180 })
                                           .CurveTo({ 92, 222 }, { 98, 262 }, { 112, 286 })
                                           .QuadTo({ 124, 290 }, { 128, 300 })
                                           .QuadTo({ 134, 310 }, { 140, 318 })
                                           .QuadTo({ 146, 310 }, { 152, 300 })
                                           .QuadTo({ 156, 290 }, { 168, 286 })
                                           .CurveTo({ 182, 262 }, { 188, 222 }, { 182, 180 })
                                           .CurveTo({ 170, 196 }, { 110, 196 }, { 98, 180 })
                                           .Points();
    canvas.FillOutlined(beard, Palette::white, kOutline, kLine);
    canvas.Stroke(ArtPath({ 118, 232 }).QuadTo({ 116, 262 }, { 126, 282 }).Points(), 4, kWhiteShade);
    canvas.Stroke(ArtPath({ 162, 232 }).QuadTo({ 164, 262 }, { 154, 282 }).Points(), 4, kWhiteShade);
    canvas.Stroke(ArtPath({ 140, 240 }).LineTo({ 140, 292 }).Points(), 4, kWhiteShade);

    // Moustache over a smile, and the nose above them.
    ArtPath smile({ 128, 208 });
    // Angles grow clockwise here, so going from 145 down to 35 passes through 90, the lowest
    // point, and curves as a smile. The arc starts at about (128.5, 208), which is why the path
    // begins at (128, 208).
    smile.ArcTo({ 140, 200 }, 14, 145, 35);
    canvas.Stroke(smile.Points(), 5, kOutline);
    FillMerged(canvas, { ArtPath::Ellipse({ 127, 196 }, 15, 8, -14), ArtPath::Ellipse({ 153, 196 }, 15, 8, 14) },
        Palette::white, 4);
    canvas.FillOutlined(ArtPath::Ellipse({ 140, 184 }, 9, 8), kWhiteShade, kOutline, 3.5f);
}

void DrawHat(ArtCanvas& canvas)
{
    const std::vector<Vector2> cone = ArtPath({ 86, 132 })
                                          .CurveTo({ 100, 84 }, { 136, 44 }, { 184, 20 })
                                          .CurveTo({ 170, 56 }, { 182, 96 }, { 194, 132 })
                                          .Points();
    canvas.FillOutlined(cone, Palette::primary, kOutline, kLine);
    canvas.Fill(ArtPath::ClipConvex(cone, { { 160, 0 }, { 300, 0 }, { 300, 140 }, { 176, 140 } }), kRobeShade);
    // A band from y 98 to 116, cut to the cone and painted after the shade so that it keeps one
    // colour all round.
    canvas.Fill(ArtPath::ClipConvex(cone, { { 0, 98 }, { 300, 98 }, { 300, 116 }, { 0, 116 } }), Palette::accent);
    DrawSparkle(canvas, { 142, 80 }, 11, Palette::accent, 0);
    DrawSparkle(canvas, { 118, 90 }, 6, Palette::white, 0);
    canvas.FillOutlined(ArtPath::Circle({ 184, 20 }, 8), Palette::accent, kOutline, 4);
    // The brim comes last: it hides the straight foot of the cone at y 132 and the top of the
    // face, which begins at y 126.
    canvas.FillOutlined(ArtPath::Ellipse({ 140, 132 }, 78, 15), Palette::primary, kOutline, kLine);
}

// Sleeves go over the robe but under the beard and hat, so the shoulders disappear behind the
// beard; wands, hands and ripples come last and are never covered by the body.
void DrawGuide(ArtCanvas& canvas, const Pose& pose)
{
    canvas.Fill(ArtPath::Ellipse({ 140, 384 }, 86, 11), kShadow);
    for (float x : { 110.0f, 170.0f })
        canvas.FillOutlined(ArtPath::Ellipse({ x, 374 }, 24, 11), Palette::dark, kOutline, 2);
    DrawRobe(canvas);
    // A resting left arm goes under the right sleeve, a raised one over it. Of the poses here only
    // the one with both hands open raises it.
    const bool leftRaised = pose.left.shape == HandShape::Open;
    if (!leftRaised)
        DrawSleeve(canvas, pose.left);
    DrawSleeve(canvas, pose.right);
    if (leftRaised)
        DrawSleeve(canvas, pose.left);
    DrawBeardAndFace(canvas);
    DrawHat(canvas);
    for (const Arm* arm : { &pose.left, &pose.right }) {
        // The wand before its hand, as the palm must cover the grip.
        if (arm->shape == HandShape::HoldingWand)
            DrawWand(canvas, *arm, pose.twinkle);
        DrawHand(canvas, *arm);
    }
    if (pose.ripples == Ripples::Pressing)
        DrawRipples(canvas, pose.right);
}

std::shared_ptr<Engine::Sprite> Draw(const Pose& pose)
{
    ArtCanvas canvas(kWidth, kHeight);
    DrawGuide(canvas, pose);
    return canvas.ToSprite();
}

// Scale by s about a point, top-down.
Matrix2D ScaledAbout(Vector2 center, float s) { return { s, 0, 0, s, center.x * (1 - s), center.y * (1 - s) }; }

}

std::vector<std::shared_ptr<Engine::Sprite>> BuildGuideSprites()
{
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (const Pose& pose : Poses())
        sprites.push_back(Draw(pose));
    return sprites;
}

std::vector<Vector2> GuideShowingDirections()
{
    std::vector<Vector2> directions;
    for (const Pose& pose : Poses()) {
        const Arm& arm = pose.right;
        // The click pose points too, but its ripples exclude it. Poses that show nothing still add
        // an entry, a default vector, to keep the indexes in step with the sprites.
        const bool shows = arm.shape == HandShape::Pointing && pose.ripples == Ripples::None;
        // The sign of y is turned because the drawing counts downwards: the hand-bottom pose,
        // (0.55, 1), becomes about (0.48, -0.88).
        directions.push_back(shows ? Normalized({ arm.direction.x, -arm.direction.y }) : Vector2 {});
    }
    return directions;
}

std::vector<std::shared_ptr<Engine::Sprite>> BuildGuideAppearFrames() { return BuildGuideAppearFrames(Draw(Poses().front())); }

// Works for whichever picture is passed in, so the effect can end on the pose being shown. With a
// null guide only the sparkles are drawn, and the last frame stays empty.
std::vector<std::shared_ptr<Engine::Sprite>> BuildGuideAppearFrames(const std::shared_ptr<Engine::Sprite>& guide)
{
    // A sparkle grows at his heart and opens; he grows out of it as it fades, and the last frame is him alone.
    struct Frame {
        float sparkle;
        float sparkleAlpha;
        float guideScale;
        float guideAlpha;
    };
    const Frame frames[] = {
        { 18, 1, 0, 0 },
        { 48, 1, 0, 0 },
        { 96, 1, 0.55f, 0.25f },
        { 120, 0.9f, 0.75f, 0.55f },
        { 80, 0.75f, 0.9f, 0.85f },
        { 40, 0.6f, 0.98f, 1 },
        { 0, 0, 1, 1 },
    };
    const Vector2 heart { 140, 230 };
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    int index = 0;
    for (const Frame& frame : frames) {
        ArtCanvas canvas(kWidth, kHeight);
        if (frame.guideAlpha > 0 && guide) {
            // Scaling about the heart keeps that point still: at 0.55 the offset is (63, 103.5),
            // and 140 * 0.55 + 63 is 140 again.
            canvas.SetTransform(ScaledAbout(heart, frame.guideScale));
            canvas.DrawSprite(*guide, Engine::Rect(0, 0, kWidth, kHeight), frame.guideAlpha);
            // The sparkles are placed in unscaled picture coordinates, so the guide's scale must
            // be gone before they are drawn.
            canvas.SetTransform(Matrix2D::Identity());
        }
        if (frame.sparkle > 0) {
            canvas.SetAlpha(frame.sparkleAlpha);
            const float turn = 15.0f * index;
            DrawSparkle(canvas, heart, frame.sparkle, Palette::accent, turn);
            DrawSparkle(canvas, heart, frame.sparkle * 0.55f, Palette::white, turn);
            // Small glints fly out as it opens.
            for (int i = 0; i < 6 && index > 0; ++i) {
                const Vector2 out = AtAngle(60.0f * i + turn * 2) * (30.0f + 24 * index);
                DrawSparkle(canvas, heart + out, 4 + index * 1.5f, i % 2 ? Palette::white : Palette::accent, turn);
            }
            canvas.SetAlpha(1);
        }
        sprites.push_back(canvas.ToSprite());
        ++index;
    }
    return sprites;
}

std::vector<std::shared_ptr<Engine::Sprite>> BuildGuideWandFrames()
{
    // The wand swings up and back; the first frame is the with-wand pose itself.
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    // Neighbouring angles differ by 4 to 6 degrees, and so do the last and the first, which lets
    // the loop repeat without a visible jerk.
    const float angles[] = { -64, -70, -76, -70, -64, -60 };
    // The twinkle stops at 5/6: a frame at 1 would show the glints of frame 0 a second time when
    // the loop starts over.
    for (int i = 0; i < 6; ++i)
        sprites.push_back(Draw(WandPose(angles[i], i / 6.0f)));
    return sprites;
}

}
