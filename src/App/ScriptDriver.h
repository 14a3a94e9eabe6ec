#pragma once
// Drives the live app from a script, one step a line, the way a person at the window would: the steps become
// window events (so they take the same road as real input) or act on the app's surface.
//
//   tap PATH                      press and release at the centre of the object at PATH under the canvas
//   tap X Y                       ... at window pixel X Y (from the top-left corner, as in a screenshot)
//   drag X1 Y1 X2 Y2 SECONDS      press at X1 Y1, move to X2 Y2 over SECONDS, release
//   pinch X Y SCALE               a two-finger pinch about X Y changing the fingers' distance by SCALE
//   press-word PATH N SECONDS     press at the centre of word N (its link "TTC-N") of the text element at PATH,
//                                 hold for SECONDS of app time, lift
//   double-tap-word PATH N        two taps in quick succession on word N of the text element at PATH
//   key back|backspace|enter      the back key, or a key of the keyboard
//   type TEXT                     the rest of the line, typed
//   clipboard TEXT                puts the rest of the line on the clipboard
//   pick FILE | pick cancel       answers the file chooser: the one open now, else the next one to open, with FILE
//                                 (the rest of the line) or with a cancel
//   orientation portrait|landscape-left|landscape-right
//   wait SECONDS                  frames until SECONDS of app time passed
//   frames N                      N frames
//   screenshot FILE.png           writes the current frame
//   expect-active PATH            stops the run with a message (exit 1) unless PATH is active
//   expect-inactive PATH          ... unless PATH exists and is inactive
//   wait-until-active SECONDS PATH  frames until PATH is active, failing after SECONDS of app time; headless, these
//                                 frames keep pace with real time, so that outside answers (a recognition) take
//                                 the app time they take on a clock
//   quit                          ends the run (as the end of the script does)
// Blank lines and lines starting with "#" are skipped. A path is looked up under each root canvas, then from the
// roots. A step that acts takes the frames its events need (a tap: a frame down, a frame up).

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class FakeClock;
class Runtime;
namespace UI {
class UISystem;
}
}

namespace App {

class ScriptDriver {
public:
    struct Step {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
        std::string rest; // the line after the verb, as written
    };

    // Empty with `error` set ("line N: ...") when a line cannot be used.
    static std::optional<std::vector<Step>> Parse(const std::string& text, std::string& error);
    static std::optional<std::vector<Step>> Load(const std::string& path, std::string& error);

    ScriptDriver(std::vector<Step> steps, Engine::UI::UISystem& ui);

    // Advances the script; call once before each frame.
    void BeforeFrame();
    bool finished() const { return m_finished; }
    // 0 when every step ran, 1 after a failed expectation or step.
    int exitCode() const { return m_failure.empty() ? 0 : 1; }
    const std::string& failure() const { return m_failure; }

    // Runs frames of exactly 1/30 s on `clock` until the script ends, the app quits or `runFor` app seconds passed.
    // Time then depends on frames alone, so a headless run gives the same pictures every time.
    int RunHeadless(Engine::Runtime& runtime, Engine::FakeClock& clock, std::optional<double> runFor = std::nullopt);

    static constexpr double kFrameStep = 1.0 / 30.0;

private:
    // Starts or continues the current step; true when it is done and the next may start in this frame.
    bool Advance(const Step& step);
    void Fail(const Step& step, const std::string& message);
    void Mouse(int type, float x, float y);

    std::vector<Step> m_steps;
    Engine::UI::UISystem& m_ui;
    size_t m_index = 0;
    int m_stepFrame = 0;       // frames the current step has run
    double m_stepStart = 0;    // app time at its first frame
    float m_from[2] {}, m_to[2] {};
    int m_dragFrames = 0;
    int m_liftFrame = -1;      // press-word: the frame of its lift
    std::chrono::steady_clock::time_point m_realStart;
    bool m_paceWaits = false; // headless: app time runs ahead of real time unless the waits for outside answers keep pace
    bool m_finished = false;
    std::string m_failure;
};

}
