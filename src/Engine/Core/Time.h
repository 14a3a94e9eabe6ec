#pragma once
// Frame time, read by components. Written only by the runtime at the start of each frame.

namespace Engine {

class Time {
public:
    // Waits compare times with this tolerance, so that 15 steps of 1/30 s count as 0.5 s.
    static constexpr double kEpsilon = 1e-6;

    static float deltaTime() { return s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float time() { return static_cast<float>(s_time); }
    static double timeAsDouble() { return s_time; }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s_realtime); }
    static double realtimeSinceStartupAsDouble() { return s_realtime; }
    static int frameCount() { return s_frameCount; }
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }

private:
    friend class Runtime;
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline double s_realtime = 0;
    static inline int s_frameCount = 0;
    static inline float s_timeScale = 1;
};

class Application {
public:
    // Frames a second the desktop loop aims for; -1 means as fast as possible.
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int rate) { s_targetFrameRate = rate; }
    static bool isFocused() { return s_focused; }
    static void Quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }

private:
    friend class Runtime;
    static inline int s_targetFrameRate = 30;
    static inline bool s_focused = true;
    static inline bool s_quitRequested = false;
};

}
