#pragma once
// A UI test scene with a headless window and the UI system: events injected into the window become the frame's
// touches and pointer events, exactly as on a desktop. Points are screen pixels, y up.

#include "UI/UITestScene.h"

#include "Engine/UI/TextGraphic.h"
#include "Engine/UI/UISystem.h"
#include "Platform/Window/HeadlessWindow.h"

#include <string>

namespace Tests {

class UIInputScene : public UITestScene {
public:
    explicit UIInputScene(int width = 540, int height = 960)
        : UITestScene(width, height)
        , window(width, height)
        , ui(driver.runtime(), window)
    {
        driver.Step(); // lay out once
    }

    // Screen point of a rectangle's centre.
    static Engine::Vector2 CenterOf(Engine::UI::RectTransform* rect) { return rect->TransformPoint(rect->rect().center()); }

    void Mouse(Platform::WindowEvent::Type type, Engine::Vector2 p)
    {
        Platform::WindowEvent e;
        e.type = type;
        e.button = 1;
        e.x = int(p.x);
        e.y = window.Height() - 1 - int(p.y);
        window.Inject(e);
    }
    void Press(Engine::Vector2 p)
    {
        Mouse(Platform::WindowEvent::Type::MouseMove, p);
        Mouse(Platform::WindowEvent::Type::MouseDown, p);
        driver.Step();
    }
    void MoveTo(Engine::Vector2 p)
    {
        Mouse(Platform::WindowEvent::Type::MouseMove, p);
        driver.Step();
    }
    void Release(Engine::Vector2 p)
    {
        Mouse(Platform::WindowEvent::Type::MouseUp, p);
        driver.Step();
    }
    void Tap(Engine::Vector2 p)
    {
        Press(p);
        Release(p);
    }
    void Tap(Engine::UI::RectTransform* rect) { Tap(CenterOf(rect)); }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(Engine::Vector2::Lerp(from, to, float(i) / float(steps)));
        Release(to);
    }
    void Key(const std::string& name)
    {
        Platform::WindowEvent e;
        e.type = Platform::WindowEvent::Type::KeyDown;
        e.key = name;
        window.Inject(e);
        e.type = Platform::WindowEvent::Type::KeyUp;
        window.Inject(e);
    }
    void Type(const std::string& text)
    {
        Platform::WindowEvent e;
        e.type = Platform::WindowEvent::Type::TextInput;
        e.text = text;
        window.Inject(e);
    }

    Platform::HeadlessWindow window;
    Engine::UI::UISystem ui;
};

// A text element stand-in that keeps its text and draws nothing.
class PlainText final : public Engine::UI::TextGraphic {
public:
    const std::string& text() const override { return m_text; }
    void SetText(const std::string& text) override { m_text = text; }

protected:
    void OnPaint(Engine::Painter&) override { }

private:
    std::string m_text;
};

}
