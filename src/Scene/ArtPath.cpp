/*
 * Turns curves, arcs and simple shapes into lists of points that can be filled as polygons. The
 * chained calls each append to one growing outline and start from its last point, which exists
 * from the constructor on. The static shapes return finished outlines, and ClipConvex cuts one
 * outline by another. No closing point is needed, as the last point is taken to join the first.
 */
#include "Scene/ArtPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Scene {

using Engine::Vector2;

namespace {

// Enough points that a curve a few hundred pixels long shows no corners.
constexpr int kCurveSteps = 24;
constexpr int kCircleSteps = 72;

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The shoelace sum, positive when the points run clockwise on screen because y points down. The
// square (0,0), (1,0), (1,1), (0,1) gives 1.
float SignedArea(const std::vector<Vector2>& points)
{
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i)
        area += Cross(points[i], points[(i + 1) % points.size()]);
    return area / 2;
}

}

ArtPath::ArtPath(Vector2 start)
    : m_points { start }
{
}

ArtPath& ArtPath::LineTo(Vector2 point)
{
    m_points.push_back(point);
    return *this;
}

ArtPath& ArtPath::CurveTo(Vector2 c1, Vector2 c2, Vector2 end)
{
    // A copy, because push_back may move the vector's storage. The loop starts at 1 since this
    // point is already in the path.
    const Vector2 p0 = m_points.back();
    for (int i = 1; i <= kCurveSteps; ++i) {
        const float t = float(i) / kCurveSteps, u = 1 - t;
        m_points.push_back(p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + end * (t * t * t));
    }
    return *this;
}

ArtPath& ArtPath::QuadTo(Vector2 control, Vector2 end)
{
    const Vector2 p0 = m_points.back();
    // The same curve as a cubic, each control point two thirds of the way to the quadratic one.
    // From (0,0) by (3,3) to (6,0) they are (2,2) and (4,2).
    return CurveTo(p0 + (control - p0) * (2.0f / 3), end + (control - end) * (2.0f / 3), end);
}

ArtPath& ArtPath::ArcTo(Vector2 center, float radius, float from, float to)
{
    // A quarter turn takes 90 / 360 * 72 = 18 steps and adds 19 points, both ends included; a
    // short arc still gets 4 steps.
    const int steps = std::max(4, int(std::ceil(std::abs(to - from) / 360 * kCircleSteps)));
    for (int i = 0; i <= steps; ++i) {
        const float a = Radians(from + (to - from) * float(i) / steps);
        m_points.push_back(center + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    return *this;
}

std::vector<Vector2> ArtPath::Ellipse(Vector2 center, float rx, float ry, float rotationDegrees)
{
    const float c = std::cos(Radians(rotationDegrees)), s = std::sin(Radians(rotationDegrees));
    std::vector<Vector2> points;
    points.reserve(kCircleSteps);
    for (int i = 0; i < kCircleSteps; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * float(i) / kCircleSteps;
        const float x = std::cos(a) * rx, y = std::sin(a) * ry;
        points.push_back(center + Vector2(x * c - y * s, x * s + y * c));
    }
    return points;
}

// Two half circles joined by the straight sides. From (0,0) to (10,0) with radius 2, the outline
// starts at (10,-2), rounds (12,0) to (10,2), then goes from (0,2) round (-2,0) to (0,-2). Equal
// end points give a full circle.
std::vector<Vector2> ArtPath::Capsule(Vector2 from, Vector2 to, float radius)
{
    const Vector2 d = to - from;
    const float angle = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
    ArtPath path(to + Vector2(std::cos(Radians(angle - 90)), std::sin(Radians(angle - 90))) * radius);
    path.ArcTo(to, radius, angle - 90, angle + 90);
    path.ArcTo(from, radius, angle + 90, angle + 270);
    return path.Points();
}

std::vector<Vector2> ArtPath::Star(Vector2 center, float outer, float inner, int tips, float rotationDegrees)
{
    std::vector<Vector2> points;
    for (int i = 0; i < 2 * tips; ++i) {
        // The -90 turns the first tip upwards. Five tips make ten points 36 degrees apart, outer
        // and inner by turns.
        const float a = Radians(rotationDegrees - 90 + 180.0f * float(i) / tips);
        points.push_back(center + Vector2(std::cos(a), std::sin(a)) * (i % 2 == 0 ? outer : inner));
    }
    return points;
}

std::vector<Vector2> ArtPath::ClipConvex(const std::vector<Vector2>& subject, const std::vector<Vector2>& clip)
{
    // Sutherland-Hodgman: keep, edge by edge of the clip, what lies on its inner side.
    const float orientation = SignedArea(clip) >= 0 ? 1.0f : -1.0f;
    std::vector<Vector2> out = subject;
    for (size_t e = 0; e < clip.size() && !out.empty(); ++e) {
        const Vector2 a = clip[e], b = clip[(e + 1) % clip.size()];
        // Zero or more means on the inner side or on the edge itself; orientation makes this hold
        // for either winding of the clip.
        auto side = [&](Vector2 p) { return orientation * Cross(b - a, p - a); };
        std::vector<Vector2> in = std::move(out);
        out.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            const Vector2 p = in[i], q = in[(i + 1) % in.size()];
            const float sp = side(p), sq = side(q);
            if (sp >= 0)
                out.push_back(p);
            // The edge p-q crosses the clip line where the side value is 0: with sp = 3 and sq =
            // -1 that is 3/4 of the way. The signs differ here, so the divisor is never 0.
            if ((sp >= 0) != (sq >= 0))
                out.push_back(p + (q - p) * (sp / (sp - sq)));
        }
    }
    return out;
}

}
