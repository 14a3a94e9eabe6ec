#pragma once
// A graphic made of free quads, each with its own corner colours that blend across it: the coloured bands drawn
// behind letters. Corners are in the object's local space, in the order bottom-left, top-left, top-right,
// bottom-right. It takes no pointer events unless asked.

#include "Engine/Render/Color.h"
#include "Engine/Render/Vector2.h"
#include "Engine/UI/Graphic.h"

#include <array>
#include <vector>

namespace Engine::UI {

class QuadMesh : public Graphic {
public:
    struct Quad {
        std::array<Vector2, 4> corners;
        std::array<Color, 4> colors;
    };

    QuadMesh() { SetRaycastTarget(false); }

    const std::vector<Quad>& quads() const { return m_quads; }
    void SetQuads(std::vector<Quad> quads);
    void AddQuad(const Quad& quad);
    void Clear();

protected:
    void OnPaint(Painter& painter) override;

private:
    std::vector<Quad> m_quads;
};

}
