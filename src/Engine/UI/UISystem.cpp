/*
 * Ties a window, its input and the frame surface to three hooks of the runtime's frame. The input
 * hook settles the screen size before events are handled, the layout hook brings the widgets up to
 * date, and the render hook compares the repaint generation with the one last drawn. Code that
 * changes the picture therefore has to mark the repaint tracker, as SetBackground does, or the old
 * frame stays.
 */
#include "Engine/UI/UISystem.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Render/RenderSurface.h"
#include "Engine/Render/RepaintTracker.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIRenderer.h"
#include "Platform/Window/Window.h"

namespace Engine::UI {

namespace {
UISystem* s_current = nullptr;
}

// Systems nest like a stack: each one remembers the current system it replaces and its destructor
// puts that one back, so the newest has to be destroyed first.
UISystem::UISystem(Runtime& runtime, Platform::Window& window)
    : m_runtime(runtime)
    , m_window(window)
    , m_input(&runtime)
    , m_frame(std::make_unique<RenderSurface>(window.Width(), window.Height()))
    , m_previous(s_current)
{
    s_current = this;
    Screen::SetSize(window.Width(), window.Height());
    // Turning asks for the swapped size: a 540x960 window requests 960x540.
    Screen::SetTurner([this] { return m_window.RequestSize(m_window.Height(), m_window.Width()); });
    Input::Reset();
    window.SetEventListener([this](const Platform::WindowEvent& event) { m_input.HandleEvent(event); });
    m_hooks.push_back(runtime.AddFrameHook(Runtime::Phase::Input, [this] { BeginFrame(); }));
    m_hooks.push_back(runtime.AddFrameHook(Runtime::Phase::Layout, [] {
        Graphic::AdvanceFades();
        CanvasUpdateRegistry::PerformUpdate();
        Selectable::RefreshAllStates();
    }));
    m_hooks.push_back(runtime.AddFrameHook(Runtime::Phase::Render, [this] { DrawIfChanged(); }));
}

UISystem::~UISystem()
{
    // The hooks, the event listener and the turner all capture this, so they are dropped before
    // the members go.
    m_hooks.clear();
    m_window.SetEventListener(nullptr);
    Screen::SetTurner(nullptr);
    s_current = m_previous;
}

UISystem* UISystem::current() { return s_current; }

void UISystem::SetBackground(Color color)
{
    if (color == m_background)
        return;
    m_background = color;
    RepaintTracker::MarkDirty();
}

void UISystem::BeginFrame()
{
    const int w = m_window.Width(), h = m_window.Height();
    if (w != Screen::width() || h != Screen::height()) {
        Screen::SetSize(w, h);
        RepaintTracker::MarkDirty();
    }
    m_input.BeginFrame(h);
    m_eventSystem.Process();
}

void UISystem::DrawIfChanged()
{
    const bool resized = m_frame->width() != Screen::width() || m_frame->height() != Screen::height();
    const bool changed = resized || m_drawnGeneration != RepaintTracker::generation();
    if (changed) {
        m_frame->Resize(Screen::width(), Screen::height());
        UIRenderer::DrawCanvases(*m_frame, m_background);
        // Read after drawing, so a mark made while the canvases are drawn does not cause another
        // drawing.
        m_drawnGeneration = RepaintTracker::generation();
        ++m_framesDrawn;
    }
    // A desktop window may lose its picture when covered, so the last frame is shown again each frame: a copy,
    // not a new drawing.
    if (changed || !m_window.IsHeadless())
        m_window.Present(m_frame->data(), m_frame->stride());
}

bool UISystem::WriteScreenshot(const std::string& path)
{
    // Outside the frame's phases layout changes may still be pending; they are applied first so
    // that the picture holds them.
    CanvasUpdateRegistry::PerformUpdate();
    DrawIfChanged();
    return m_frame->WritePNG(path);
}

}
