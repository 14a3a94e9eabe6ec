#pragma once
// The size of the app's drawing area in pixels, set by the frame presenter from the window (or by tests). Turn()
// asks the window to swap its width and height: false where there is none or it keeps its shape.

#include <functional>

namespace Engine {

class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static void SetSize(int width, int height)
    {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
    }

    static bool Turn() { return s_turner && s_turner(); }
    static void SetTurner(std::function<bool()> turner) { s_turner = std::move(turner); }

private:
    static inline std::function<bool()> s_turner;
    static inline int s_width = 1080;
    static inline int s_height = 1920;
};

}
