#pragma once
// The pace of an export's frame work, shared by the strips and the PDF pages: work is done when the counter is 0 or
// has passed 0.1 s (it then starts again from 0), and the counter grows by each frame's time, so work comes a little
// over 0.1 s apart.

#include <functional>

namespace Corvane::Scripts::Tools::Rendering {

struct ExportPace {
    static constexpr float kInterval = 0.1f;

    static void Step(float& timeCounter, float frameTime, const std::function<void()>& work)
    {
        if (timeCounter > kInterval) {
            timeCounter = 0;
            work();
        } else if (timeCounter == 0) {
            work();
        }
        timeCounter += frameTime;
    }
};

}
