#pragma once
// The app's window, or none when headless. The frame loop pumps it once a frame.
//
// Contract: PumpEvents() handles the system's events and reports whether the user asked to close. Input events are
// handed to the listener given with SetEventListener (the input layer translates them).

#include <functional>
#include <memory>
#include <string>

namespace Platform {

struct WindowEvent {
    enum class Type { Quit, FocusGained, FocusLost, Resized, MouseDown, MouseUp, MouseMove, MouseWheel, KeyDown, KeyUp, TextInput };
    Type type = Type::Quit;
    int x = 0;
    int y = 0;
    int button = 0;
    float wheelY = 0;
    bool ctrl = false;
    std::string key;  // key name, e.g. "Escape", "Backspace", "Return"
    std::string text; // UTF-8 for TextInput
    int width = 0;
    int height = 0;
};

class Window {
public:
    virtual ~Window() = default;

    virtual bool IsHeadless() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Returns false once the user asked to close the window.
    virtual bool PumpEvents() = 0;
    // Shows a frame of Width() x Height() premultiplied ARGB32 pixels (row stride in bytes).
    virtual void Present(const unsigned char* pixels, int stride) = 0;
    // Asks for a new size; false where the window keeps the size it has.
    virtual bool RequestSize(int width, int height) = 0;

    void SetEventListener(std::function<void(const WindowEvent&)> listener) { m_listener = std::move(listener); }

    // A desktop window when a display is there and `headless` is not asked, else a window-less stand-in.
    enum class Mode { Auto, Headless };
    static std::unique_ptr<Window> Create(Mode mode, const std::string& title, int width, int height);
    static bool DisplayAvailable();

protected:
    void Emit(const WindowEvent& event)
    {
        if (m_listener)
            m_listener(event);
    }

private:
    std::function<void(const WindowEvent&)> m_listener;
};

}
