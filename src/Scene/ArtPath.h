#pragma once
// Outlines for pictures the app draws itself, as polygons in a top-down space (x right, y down, as an illustrator
// draws): curves are flattened here, so the painter only ever fills polygons. A path is one closed outline.
//
//   auto hat = ArtPath({ 80, 140 }).CurveTo({ 110, 90 }, { 140, 40 }, { 165, 12 }).LineTo({ 200, 140 }).Points();

#include "Engine/Render/Vector2.h"

#include <vector>

namespace Scene {

class ArtPath {
public:
    explicit ArtPath(Engine::Vector2 start);

    ArtPath& LineTo(Engine::Vector2 point);
    // A cubic Bezier from the current point.
    ArtPath& CurveTo(Engine::Vector2 control1, Engine::Vector2 control2, Engine::Vector2 end);
    ArtPath& QuadTo(Engine::Vector2 control, Engine::Vector2 end);
    // Appends points of the circle from angle `from` to `to` (degrees, clockwise on screen from the +x axis).
    ArtPath& ArcTo(Engine::Vector2 center, float radius, float from, float to);

    const std::vector<Engine::Vector2>& Points() const { return m_points; }

    static std::vector<Engine::Vector2> Ellipse(Engine::Vector2 center, float rx, float ry, float rotationDegrees = 0);
    static std::vector<Engine::Vector2> Circle(Engine::Vector2 center, float radius) { return Ellipse(center, radius, radius); }
    // A band of `radius` on both sides of the segment, with round ends.
    static std::vector<Engine::Vector2> Capsule(Engine::Vector2 from, Engine::Vector2 to, float radius);
    // A star of `tips` points around center, its first tip at angle `rotationDegrees` (clockwise from up).
    static std::vector<Engine::Vector2> Star(Engine::Vector2 center, float outer, float inner, int tips, float rotationDegrees = 0);
    // The part of `subject` inside the convex polygon `clip` (either winding).
    static std::vector<Engine::Vector2> ClipConvex(const std::vector<Engine::Vector2>& subject, const std::vector<Engine::Vector2>& clip);

private:
    std::vector<Engine::Vector2> m_points;
};

}
