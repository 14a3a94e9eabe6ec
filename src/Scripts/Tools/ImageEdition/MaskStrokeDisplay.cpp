/*
 * Tracks one finger on the mask overlay and draws the stroke it was given. The pointer handlers
 * write the pressed state, pointer id and position, while OnPaint reads m_points alone. A moving
 * finger therefore changes nothing on screen until SetPoints supplies a new stroke and marks the
 * graphic for redrawing.
 */
#include "Scripts/Tools/ImageEdition/MaskStrokeDisplay.h"

#include "Engine/Render/Painter.h"
#include "Engine/Render/Rect.h"

#include <cmath>

namespace Corvane::Scripts::Tools::ImageEdition {

void MaskStrokeDisplay::SetPoints(std::vector<Engine::Vector3> points)
{
    m_points = std::move(points);
    SetVerticesDirty();
}

void MaskStrokeDisplay::OnPointerDown(Engine::UI::PointerEventData& eventData)
{
    // One finger paints; a second one down at the same time is ignored.
    if (m_pressed)
        return;
    m_pressed = true;
    m_pointerId = eventData.pointerId;
    m_pointer = eventData.position;
}

void MaskStrokeDisplay::OnPointerUp(Engine::UI::PointerEventData& eventData)
{
    // Another finger lifting must not end the stroke of the one that paints.
    if (eventData.pointerId == m_pointerId)
        m_pressed = false;
}

void MaskStrokeDisplay::OnInitializePotentialDrag(Engine::UI::PointerEventData& eventData)
{
    // The brush follows the finger from its first pixel of movement.
    eventData.useDragThreshold = false;
}

void MaskStrokeDisplay::OnDrag(Engine::UI::PointerEventData& eventData)
{
    if (m_pressed && eventData.pointerId == m_pointerId)
        m_pointer = eventData.position;
}

void MaskStrokeDisplay::OnDisable()
{
    Graphic::OnDisable();
    // A press left set here would make OnPointerDown ignore the next finger.
    m_pressed = false;
}

void MaskStrokeDisplay::OnPaint(Engine::Painter& painter)
{
    const Engine::Color color = drawColor();
    for (size_t i = 0; i < m_points.size(); ++i) {
        const Engine::Vector3& p = m_points[i];
        const float r = p.z;
        painter.FillRoundedRect({ p.x - r, p.y - r, 2 * r, 2 * r }, r, color);
        if (i == 0)
            continue;
        const Engine::Vector3& q = m_points[i - 1];
        const Engine::Vector2 along { p.x - q.x, p.y - q.y };
        const float length = along.magnitude();
        // Repeated points have no direction and would divide by zero; their disc is already drawn.
        if (length <= 0)
            continue;
        // Perpendicular to the segment and r long. From (0, 0) to (10, 0) with r 2 it is (0, 2),
        // so the band spans y -2..2.
        const Engine::Vector2 side { -along.y / length * r, along.x / length * r };
        painter.FillPolygon({ { q.x + side.x, q.y + side.y }, { p.x + side.x, p.y + side.y }, { p.x - side.x, p.y - side.y }, { q.x - side.x, q.y - side.y } }, color);
    }
}

}
