/*
 * Plays a line-based script against the UI by feeding made-up window events straight into its
 * input. Parse checks the text and turns it into steps; BeforeFrame then calls Advance once a
 * frame for the current step until it reports that the step is over, and goes on to the next one
 * in the same frame. Advance converts arguments without checking them again, so steps must come
 * from Parse. A failed step ends the whole script. RunHeadless is a complete loop on a fake clock;
 * any other loop has to call BeforeFrame ahead of each runtime step.
 */
#include "App/ScriptDriver.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"
#include "Platform/Clipboard/IClipboard.h"
#include "Platform/Pickers/ScriptedFilePicker.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Window/HeadlessWindow.h"
#include "Platform/Text/Ascii.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace App {

namespace {

// Accepts only text that is one finite number to its very end: "12" and "1.5e1" pass, "12px", ""
// and "1e999" do not. `out` is written even when the answer is false.
bool ParseNumber(const std::string& text, double& out)
{
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end != text.c_str() && *end == '\0' && std::isfinite(out);
}

// An object by path under a root canvas, else from the scene's roots; inactive objects included.
Engine::GameObject* FindPath(const std::string& path)
{
    // A match under a root canvas wins over one found from the scene's roots. Nested canvases are
    // skipped, so a path cannot start at one of them.
    for (auto* canvas : Engine::UI::Canvas::allCanvases()) {
        if (!canvas->isRootCanvas())
            continue;
        if (auto* found = canvas->gameObject()->FindChild(path))
            return found;
    }
    if (!Engine::Runtime::HasCurrent())
        return nullptr;
    return Engine::Runtime::Current().scene().FindByPath(path);
}

// The window pixel at the centre of word `word`'s box: the characters of its link "TTC-<word>" on the line of its
// first one (a word broken over two lines is pressed where it starts). Empty with `error` set when it is not there.
std::optional<Engine::Vector2> WordCentre(const std::string& path, int word, int windowHeight, std::string& error)
{
    Engine::GameObject* target = FindPath(path);
    auto* text = target ? target->GetComponent<Engine::TextElement>() : nullptr;
    if (!text || !target->activeInHierarchy()) {
        error = "no active text element at " + path;
        return std::nullopt;
    }
    if (const auto p = text->LinkCentre("TTC-" + std::to_string(word))) {
        // The text's y counts up from the bottom, window rows count down from the top: in a window
        // 800 high, y 0 becomes row 799.
        const float y = float(windowHeight - 1) - p->y;
        if (p->x < 0 || y < 0 || y > float(windowHeight - 1)) {
            error = "word " + std::to_string(word) + " of " + path + " is outside the window";
            return std::nullopt;
        }
        return Engine::Vector2 { p->x, y };
    }
    error = "no word " + std::to_string(word) + " in " + path;
    return std::nullopt;
}

// Never below 1, because the drag divides by this count; a drag of 0 seconds still gets one frame
// of movement.
int FramesFor(double seconds) { return std::max(1, int(std::lround(seconds / ScriptDriver::kFrameStep))); }

}

// Stops at the first bad line and returns nothing, with its number in `error`. A script without
// steps gives an empty list, which is not an error.
std::optional<std::vector<ScriptDriver::Step>> ScriptDriver::Parse(const std::string& text, std::string& error)
{
    std::vector<Step> steps;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    auto bad = [&](const std::string& message) {
        error = "line " + std::to_string(number) + ": " + message;
        return std::nullopt;
    };
    while (std::getline(lines, raw)) {
        // Blank lines and comments count too, so that reported numbers match the script file.
        ++number;
        const std::string line(Platform::Ascii::Trim(raw));
        if (line.empty() || line[0] == '#')
            continue;
        Step step;
        step.line = number;
        const auto space = line.find_first_of(" \t");
        step.verb = line.substr(0, space);
        // `rest` keeps the spacing inside paths and texts, while `args` is split at whitespace:
        // `type a  b` has the rest "a  b" and the arguments "a" and "b".
        step.rest = space == std::string::npos ? std::string() : std::string(Platform::Ascii::Trim(std::string_view(line).substr(space)));
        std::istringstream words(step.rest);
        for (std::string word; words >> word;)
            step.args.push_back(word);
        const std::string& v = step.verb;
        const size_t n = step.args.size();
        auto numbers = [&](size_t from) {
            for (size_t i = from; i < n; ++i) {
                double ignored;
                if (!ParseNumber(step.args[i], ignored))
                    return false;
            }
            return true;
        };
        if (v == "tap") {
            if (n == 0)
                return bad("tap needs a path or X Y");
            // Advance tells a position from a path by the number of arguments. `tap 10 20` keeps
            // its two; `tap Page 2` has a word that is no number and becomes the single path "Page
            // 2".
            if (n != 2 || !numbers(0))
                step.args = { step.rest }; // a path, which may hold spaces
        } else if (v == "drag") {
            if (n != 5 || !numbers(0))
                return bad("drag needs X1 Y1 X2 Y2 SECONDS");
        } else if (v == "pinch") {
            if (n != 3 || !numbers(0) || std::strtod(step.args[2].c_str(), nullptr) <= 0)
                return bad("pinch needs X Y and a positive SCALE");
        } else if (v == "press-word" || v == "double-tap-word") {
            // PATH N [SECONDS]: the numbers come last, so that the path may hold spaces.
            const size_t numbersCount = v == "press-word" ? 2 : 1;
            double word = -1, seconds = 0;
            // The count is tested first, because the indexes after it would wrap below zero with
            // too few arguments. The word must be a whole number from 0 up.
            if (n < numbersCount + 1 || !ParseNumber(step.args[n - numbersCount], word) || word < 0 || word != std::floor(word)
                || (numbersCount == 2 && (!ParseNumber(step.args[n - 1], seconds) || seconds <= 0)))
                return bad(v == "press-word" ? "press-word needs PATH, a word number and a positive SECONDS" : "double-tap-word needs PATH and a word number");
            std::string path = step.rest;
            // Each pass cuts one trailing number. For `press-word Page/Body text 12 0.5` the first
            // removes "0.5", the second "12", and "Page/Body text" is left. The arguments then
            // become path, "12", "0.5", the fixed places where Advance reads them.
            for (size_t i = 0; i < numbersCount; ++i)
                path = std::string(Platform::Ascii::Trim(std::string_view(path).substr(0, path.find_last_of(" \t"))));
            std::vector<std::string> args { path };
            args.insert(args.end(), step.args.end() - long(numbersCount), step.args.end());
            step.args = std::move(args);
        } else if (v == "key") {
            if (n != 1 || (step.args[0] != "back" && step.args[0] != "backspace" && step.args[0] != "enter"))
                return bad("key is back, backspace or enter");
        } else if (v == "pick") {
            if (step.rest.empty())
                return bad("pick needs a file or cancel");
        } else if (v == "type" || v == "clipboard") {
            if (step.rest.empty())
                return bad(v + " needs a text");
        } else if (v == "orientation") {
            if (n != 1 || (step.args[0] != "portrait" && step.args[0] != "landscape-left" && step.args[0] != "landscape-right"))
                return bad("orientation is portrait, landscape-left or landscape-right");
        } else if (v == "wait") {
            double s;
            if (n != 1 || !ParseNumber(step.args[0], s) || s < 0)
                return bad("wait needs a number of seconds");
        } else if (v == "frames") {
            double f;
            if (n != 1 || !ParseNumber(step.args[0], f) || f < 0 || f != std::floor(f))
                return bad("frames needs a whole number");
        } else if (v == "screenshot") {
            if (step.rest.empty())
                return bad("screenshot needs a file name");
        } else if (v == "expect-active" || v == "expect-inactive") {
            if (step.rest.empty())
                return bad(v + " needs a path");
        } else if (v == "wait-until-active") {
            double s;
            const auto space = step.rest.find_first_of(" \t");
            if (n < 2 || !ParseNumber(step.args[0], s) || s < 0)
                return bad("wait-until-active needs SECONDS and a path");
            // The path is cut from `rest` and not joined from the words, so that its inner spacing
            // survives: `5 Main Menu/Close` gives "5" and "Main Menu/Close".
            step.args = { step.args[0], std::string(Platform::Ascii::Trim(std::string_view(step.rest).substr(space))) };
        } else if (v == "quit") {
            if (n != 0)
                return bad("quit takes nothing");
        } else {
            return bad("unknown step '" + v + "'");
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

std::optional<std::vector<ScriptDriver::Step>> ScriptDriver::Load(const std::string& path, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto steps = Parse(text.str(), error);
    if (!steps)
        error = path + ", " + error;
    return steps;
}

ScriptDriver::ScriptDriver(std::vector<Step> steps, Engine::UI::UISystem& ui)
    : m_steps(std::move(steps))
    , m_ui(ui)
{
}

// `type` is a WindowEvent::Type passed as an int. The position is in window pixels from the top
// left, rounded to the nearest whole pixel, and the event goes to the input directly instead of
// through the window's queue.
void ScriptDriver::Mouse(int type, float x, float y)
{
    Platform::WindowEvent event;
    event.type = Platform::WindowEvent::Type(type);
    event.button = 1;
    event.x = int(std::lround(x));
    event.y = int(std::lround(y));
    m_ui.input().HandleEvent(event);
}

// Ends the script but not the caller: a branch that fails must still return by itself. What it
// returns does not matter, since BeforeFrame looks at m_finished before the result.
void ScriptDriver::Fail(const Step& step, const std::string& message)
{
    m_failure = "script line " + std::to_string(step.line) + ": " + message;
    std::fprintf(stderr, "quilbo: %s\n", m_failure.c_str());
    Engine::Debug::LogError("Script stopped: {0}", m_failure);
    m_finished = true;
}

void ScriptDriver::BeforeFrame()
{
    // Steps that finish at once, such as clipboard or expect-active, follow each other within one
    // frame. A step that needs more time leaves m_index where it is and is called again next frame
    // with m_stepFrame one higher.
    while (!m_finished) {
        if (m_index >= m_steps.size()) {
            m_finished = true;
            break;
        }
        const Step& step = m_steps[m_index];
        // Taken only when a step begins; the timed steps measure from here. A step that starts in
        // the frame in which the one before it ended shares that frame's time.
        if (m_stepFrame == 0)
            m_stepStart = Engine::Time::unscaledTime();
        const bool done = Advance(step);
        if (m_finished)
            break;
        if (!done) {
            ++m_stepFrame;
            break; // the step goes on in this frame
        }
        ++m_index;
        m_stepFrame = 0;
    }
}

// `frame` is 0 in the call that starts a step. Returning false lets the runtime step once with the
// events sent so far before the next call; returning true moves the script on.
bool ScriptDriver::Advance(const Step& step)
{
    using Type = Platform::WindowEvent::Type;
    const std::string& v = step.verb;
    const int frame = m_stepFrame;
    if (v == "tap") {
        if (frame == 0) {
            float x = 0, y = 0;
            if (step.args.size() == 2) {
                x = std::strtof(step.args[0].c_str(), nullptr);
                y = std::strtof(step.args[1].c_str(), nullptr);
            } else {
                Engine::GameObject* target = FindPath(step.args[0]);
                auto* rect = Engine::UI::RectTransform::Of(target);
                if (!target || !target->activeInHierarchy() || !rect) {
                    Fail(step, "tap: no active UI object at " + step.args[0]);
                    return true;
                }
                const Engine::Vector2 p = rect->TransformPoint(rect->rect().center());
                x = p.x;
                // TransformPoint's y counts up from the bottom, so it is turned over for the
                // window event, as in WordCentre.
                y = float(m_ui.window().Height() - 1) - p.y;
            }
            Mouse(int(Type::MouseMove), x, y);
            Mouse(int(Type::MouseDown), x, y);
            Mouse(int(Type::MouseUp), x, y);
            return false;
        }
        // The runtime has stepped twice by then, so the next step starts after the release has
        // been handled.
        return frame >= 2; // down in one frame, up in the next
    }
    if (v == "drag") {
        if (frame == 0) {
            for (int i = 0; i < 2; ++i) {
                m_from[i] = std::strtof(step.args[size_t(i)].c_str(), nullptr);
                m_to[i] = std::strtof(step.args[size_t(i) + 2].c_str(), nullptr);
            }
            m_dragFrames = FramesFor(std::strtod(step.args[4].c_str(), nullptr));
            Mouse(int(Type::MouseMove), m_from[0], m_from[1]);
            Mouse(int(Type::MouseDown), m_from[0], m_from[1]);
            return false;
        }
        // With 4 drag frames, frame 1 moves a quarter of the way, frame 4 reaches the end, frame 5
        // lifts the button and frame 6 ends the step. The release has a frame of its own, after
        // the last move.
        if (frame <= m_dragFrames) {
            const float t = float(frame) / float(m_dragFrames);
            Mouse(int(Type::MouseMove), m_from[0] + (m_to[0] - m_from[0]) * t, m_from[1] + (m_to[1] - m_from[1]) * t);
            return false;
        }
        if (frame == m_dragFrames + 1) {
            Mouse(int(Type::MouseUp), m_to[0], m_to[1]);
            return false;
        }
        return true;
    }
    if (v == "press-word" || v == "double-tap-word") {
        if (frame == 0) {
            std::string error;
            const auto at = WordCentre(step.args[0], std::atoi(step.args[1].c_str()), m_ui.window().Height(), error);
            if (!at) {
                Fail(step, v + ": " + error);
                return true;
            }
            // Kept for the later frames, so that the lift or the second tap lands where the first
            // press did, even if the text has moved since. The drag uses the same fields, which
            // works because only one step runs at a time.
            m_from[0] = at->x;
            m_from[1] = at->y;
            Mouse(int(Type::MouseMove), m_from[0], m_from[1]);
            Mouse(int(Type::MouseDown), m_from[0], m_from[1]);
            if (v == "double-tap-word")
                Mouse(int(Type::MouseUp), m_from[0], m_from[1]);
            return false;
        }
        if (v == "double-tap-word") {
            // The first tap's up lands in frame 1; the second tap comes a frame later, well within a double tap.
            if (frame == 2) {
                Mouse(int(Type::MouseDown), m_from[0], m_from[1]);
                Mouse(int(Type::MouseUp), m_from[0], m_from[1]);
            }
            return frame >= 4;
        }
        // A negative m_liftFrame means the button is still down. A hold of 0.5 s begun at 2.0
        // lifts in the first frame at or after 2.5, and the step ends one frame later. The field
        // must go back to -1 there, or the next press-word would never lift.
        if (m_liftFrame < 0 && Engine::Time::unscaledTime() + Engine::Time::kEpsilon >= m_stepStart + std::strtod(step.args[2].c_str(), nullptr)) {
            Mouse(int(Type::MouseUp), m_from[0], m_from[1]);
            m_liftFrame = frame;
        }
        if (m_liftFrame >= 0 && frame > m_liftFrame) {
            m_liftFrame = -1;
            return true; // the lift was seen
        }
        return false;
    }
    if (v == "pinch") {
        if (frame == 0) {
            const float x = std::strtof(step.args[0].c_str(), nullptr);
            // StartPinch takes y counted from the bottom, unlike the mouse events, so the script's
            // y from the top is turned over here.
            const float y = float(m_ui.window().Height() - 1) - std::strtof(step.args[1].c_str(), nullptr);
            m_ui.input().StartPinch({ x, y }, std::strtof(step.args[2].c_str(), nullptr));
            return false;
        }
        return frame >= 4; // fingers down, moved, still, lifted
    }
    if (v == "key") {
        if (frame == 0) {
            Platform::WindowEvent event;
            event.type = Type::KeyDown;
            const std::string& key = step.args[0];
            // Parse lets only three names through, so the last case is enter.
            event.key = key == "back" ? "Escape" : key == "backspace" ? "Backspace" : "Return";
            m_ui.input().HandleEvent(event);
            event.type = Type::KeyUp;
            m_ui.input().HandleEvent(event);
            return false;
        }
        return frame >= 2;
    }
    if (v == "type") {
        if (frame == 0) {
            Platform::WindowEvent event;
            event.type = Type::TextInput;
            // The whole text goes out as one event, inner spaces included, not as single key
            // presses.
            event.text = step.rest;
            m_ui.input().HandleEvent(event);
            return false;
        }
        return true;
    }
    if (v == "clipboard") {
        if (!Platform::PlatformServices::Clipboard().SetText(step.rest))
            Fail(step, "the clipboard refused the text");
        return true;
    }
    if (v == "pick") {
        // Only the scripted chooser can be given an answer from here; with another one the script
        // stops. `cancel` answers with no path, so a file of exactly that name cannot be picked by
        // its bare name.
        auto* picker = dynamic_cast<Platform::ScriptedFilePicker*>(&Platform::PlatformServices::FilePicker());
        if (!picker)
            Fail(step, "pick: the file chooser is not scripted here");
        else if (step.rest == "cancel")
            picker->Respond(std::nullopt);
        else
            picker->Respond(std::filesystem::path(step.rest));
        return true;
    }
    if (v == "orientation") {
        if (frame > 0)
            return true;
        const std::string& side = step.args[0];
        const bool portrait = side == "portrait";
        // Set even when the window is already wide, because a turn from landscape-left to
        // landscape-right changes no size.
        if (!portrait)
            m_ui.input().SetLandscapeSide(side == "landscape-left" ? Engine::DeviceOrientation::LandscapeLeft : Engine::DeviceOrientation::LandscapeRight);
        const int w = m_ui.window().Width(), h = m_ui.window().Height();
        // A square window counts as portrait. The sides are swapped only when the shape differs
        // from the one wanted: a window of 400 by 800 asked for landscape becomes 800 by 400, and
        // asked for portrait it stays as it is.
        if (portrait != (h >= w)) {
            if (auto* headless = dynamic_cast<Platform::HeadlessWindow*>(&m_ui.window()))
                headless->Resize(h, w);
            else
                Engine::Debug::LogWarning("Script line {0}: the window keeps its shape; turn it by hand", step.line);
        }
        return false; // one frame for the canvas to follow
    }
    // The epsilon keeps a sum of frame steps that ends a hair short of the target from costing
    // another frame. `wait 0` is over in the frame it starts in.
    if (v == "wait")
        return Engine::Time::unscaledTime() + Engine::Time::kEpsilon >= m_stepStart + std::strtod(step.args[0].c_str(), nullptr);
    // `frames 3` returns false for frames 0, 1 and 2, so the runtime steps three times before the
    // script goes on.
    if (v == "frames")
        return frame >= std::atoi(step.args[0].c_str());
    if (v == "screenshot") {
        if (!m_ui.WriteScreenshot(step.rest))
            Fail(step, "could not write the screenshot " + step.rest);
        return true;
    }
    if (v == "expect-active" || v == "expect-inactive") {
        const bool wantActive = v == "expect-active";
        Engine::GameObject* target = FindPath(step.rest);
        // A missing object fails both verbs, so a mistyped path cannot pass as inactive. The check
        // sees the state the last runtime step left, before this frame's own step.
        if (!target)
            Fail(step, v + ": no object at " + step.rest);
        else if (target->activeInHierarchy() != wantActive)
            Fail(step, step.rest + " is " + (wantActive ? "inactive" : "active") + ", expected " + (wantActive ? "active" : "inactive"));
        return true;
    }
    if (v == "wait-until-active") {
        if (frame == 0)
            m_realStart = std::chrono::steady_clock::now();
        Engine::GameObject* target = FindPath(step.args[1]);
        // Looked at before the time limit, so an object that becomes active just as the time runs
        // out still counts.
        if (target && target->activeInHierarchy())
            return true;
        const double elapsed = Engine::Time::unscaledTime() - m_stepStart;
        if (elapsed + Engine::Time::kEpsilon >= std::strtod(step.args[0].c_str(), nullptr)) {
            Fail(step, step.args[1] + " did not become active within " + step.args[0] + " s");
            return true;
        }
        // Holds app time back to real time during this wait: after 2 s on the app's clock it
        // sleeps until 2 s have really passed since the wait began. Work that runs in real time,
        // such as an HTTP request, would otherwise get almost none of the stated seconds. If real
        // time is already ahead, the call returns at once.
        if (m_paceWaits)
            std::this_thread::sleep_until(m_realStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(elapsed)));
        return false;
    }
    if (v == "quit") {
        m_finished = true;
        return true;
    }
    // Reached only by a verb without a branch above; a verb added to Parse alone would pass here
    // as done without doing anything.
    return true;
}

// Runs frames as fast as they can be computed, apart from the paced wait-until-active. Each frame
// moves the clock by the same kFrameStep, so a wait in app time does not depend on the machine's
// speed.
int ScriptDriver::RunHeadless(Engine::Runtime& runtime, Engine::FakeClock& clock, std::optional<double> runFor)
{
    m_paceWaits = true;
    while (!m_finished && !Engine::Application::quitRequested()) {
        if (!m_ui.window().PumpEvents())
            break;
        BeforeFrame();
        // No runtime step follows once the script has ended, so effects of its last events that
        // need another frame are not played out.
        if (m_finished)
            break;
        // The clock moves before the step, so the runtime already sees the new time, while
        // BeforeFrame still worked with that of the previous frame.
        clock.Advance(kFrameStep);
        runtime.Step();
        if (runFor && Engine::Time::unscaledTime() + Engine::Time::kEpsilon >= *runFor)
            break;
    }
    return exitCode();
}

}
