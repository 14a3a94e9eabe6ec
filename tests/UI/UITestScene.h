#pragma once
// A fresh runtime with a screen of a given size and one root canvas, for UI tests.

#include "Support/FrameDriver.h"

#include "Engine/Render/RenderSurface.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIRenderer.h"

#include <memory>

namespace Tests {

class UITestScene {
public:
    explicit UITestScene(int width = 540, int height = 960)
    {
        Engine::UI::CanvasUpdateRegistry::Reset();
        Engine::Screen::SetSize(width, height);
        canvas = Engine::UI::Canvas::Create();
        root = canvas->rectTransform();
    }
    ~UITestScene() { Engine::UI::CanvasUpdateRegistry::Reset(); }

    // A child rectangle placed by its centre and size in layout units, anchored at the parent's centre.
    Engine::UI::RectTransform* Add(const char* name, Engine::Vector2 center, Engine::Vector2 size, Engine::UI::RectTransform* parent = nullptr)
    {
        auto* rect = Engine::UI::RectTransform::Create(name, parent ? parent : root);
        rect->SetAnchoredPosition(center);
        rect->SetSizeDelta(size);
        return rect;
    }

    // The screen as drawn now, rows from the bottom.
    std::shared_ptr<Engine::Texture2D> Draw(Engine::Color background = Engine::Color::white())
    {
        Engine::UI::Canvas::ForceUpdateCanvases();
        Engine::RenderSurface surface(Engine::Screen::width(), Engine::Screen::height());
        Engine::UI::UIRenderer::DrawCanvases(surface, background);
        return surface.ToTexture();
    }

    FrameDriver driver;
    Engine::UI::Canvas* canvas = nullptr;
    Engine::UI::RectTransform* root = nullptr;
};

}
