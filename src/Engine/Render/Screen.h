#pragma once
// The size of the app's drawing area in pixels, set by the frame presenter from the window (or by tests).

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

private:
    static inline int s_width = 1080;
    static inline int s_height = 1920;
};

}
