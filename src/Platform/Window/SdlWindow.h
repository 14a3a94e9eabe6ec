#pragma once
// A desktop window on SDL2; frames are presented as a streaming texture.

#include "Platform/Window/Window.h"

#include <memory>

namespace Platform {

class SdlWindow final : public Window {
public:
    // Returns null (and logs) when SDL cannot open a window.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height);
    ~SdlWindow() override;

    bool IsHeadless() const override { return false; }
    int Width() const override;
    int Height() const override;
    bool PumpEvents() override;
    void Present(const unsigned char* pixels, int stride) override;
    // A maximised or full-screen window keeps its size.
    bool RequestSize(int width, int height) override;

private:
    struct Impl;
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}
