/*
 * Keeps a list of quads and paints them in order, so later ones are drawn over earlier ones.
 * Changes to the list mark the vertices dirty.
 */
#include "Engine/UI/QuadMesh.h"

#include "Engine/Render/Painter.h"

namespace Engine::UI {

void QuadMesh::SetQuads(std::vector<Quad> quads)
{
    m_quads = std::move(quads);
    SetVerticesDirty();
}

void QuadMesh::AddQuad(const Quad& quad)
{
    m_quads.push_back(quad);
    SetVerticesDirty();
}

void QuadMesh::Clear()
{
    if (m_quads.empty())
        return;
    m_quads.clear();
    SetVerticesDirty();
}

void QuadMesh::OnPaint(Painter& painter)
{
    const Color tint = drawColor();
    for (const auto& quad : m_quads) {
        Color colors[4];
        // The tint is applied corner by corner, which keeps the quad's blend.
        for (int i = 0; i < 4; ++i)
            colors[i] = quad.colors[i] * tint;
        painter.FillQuad(quad.corners.data(), colors);
    }
}

}
