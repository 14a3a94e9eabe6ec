#pragma once
// No window at all: the frame loop runs, frames are kept for screenshots, events come only from a script.

#include "Platform/Window/Window.h"

#include <vector>

namespace Platform {

class HeadlessWindow final : public Window {
public:
    HeadlessWindow(int width, int height)
        : m_width(width)
        , m_height(height)
    {
    }

    bool IsHeadless() const override { return true; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    bool PumpEvents() override { return true; }
    void Present(const unsigned char*, int) override { }
    bool RequestSize(int width, int height) override
    {
        Resize(width, height);
        return true;
    }
    void Resize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    // Feeds an event as if the system had sent it (scripted driver, tests).
    void Inject(const WindowEvent& event) { Emit(event); }

private:
    int m_width;
    int m_height;
};

}
