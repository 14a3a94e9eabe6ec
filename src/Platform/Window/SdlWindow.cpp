/*
 * Opens a desktop window through SDL 2, or a HeadlessWindow where that is not possible, translates
 * SDL events into WindowEvents and shows finished frames. Window::Create decides between the two;
 * SdlWindow::Open starts SDL video and passes the handles to the object, whose destructor releases
 * them. After that, PumpEvents drains the event queue through Emit and tells whether to go on,
 * while Present uploads a frame to a texture and draws it over the window.
 */
#include "Platform/Window/SdlWindow.h"

#include "Platform/Log/LogSink.h"
#include "Platform/Window/HeadlessWindow.h"

#include <SDL2/SDL.h>
#include <cstdlib>

namespace Platform {

// The texture stays null until the first Present; the two sizes record what it was made for, so
// that a resize can be noticed.
struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
};

bool Window::DisplayAvailable()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as absent.
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::Create(Mode mode, const std::string& title, int width, int height)
{
    // A failed Open returns null and falls through to the headless window, so the caller gets a
    // window either way.
    if (mode == Mode::Auto && DisplayAvailable()) {
        if (auto window = SdlWindow::Open(title, width, height))
            return window;
        LogSink::Write(LogLevel::Warning, "No window could be opened; running headless");
    }
    return std::make_unique<HeadlessWindow>(width, height);
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height)
{
    // SDL counts subsystem starts, so each success needs one SDL_QuitSubSystem: below when the
    // window fails, otherwise in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogSink::Write(LogLevel::Error, std::string("SDL video init failed: ") + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        LogSink::Write(LogLevel::Error, std::string("SDL window failed: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    // SDL sends SDL_TEXTINPUT only while text input is on, and PumpEvents takes typed text from
    // those events.
    SDL_StartTextInput();
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

SdlWindow::~SdlWindow()
{
    // Reverse order of creation: the texture belongs to the renderer, and the renderer to the
    // window.
    if (m_impl->texture)
        SDL_DestroyTexture(m_impl->texture);
    if (m_impl->renderer)
        SDL_DestroyRenderer(m_impl->renderer);
    if (m_impl->window)
        SDL_DestroyWindow(m_impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::RequestSize(int width, int height)
{
    // Any one of these flags is enough to refuse, since the size is then not the application's to
    // choose.
    if (SDL_GetWindowFlags(m_impl->window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP))
        return false;
    SDL_SetWindowSize(m_impl->window, width, height);
    return true;
}

int SdlWindow::Width() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_impl->window, &w, &h);
    return w;
}

int SdlWindow::Height() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_impl->window, &w, &h);
    return h;
}

bool SdlWindow::PumpEvents()
{
    bool open = true;
    SDL_Event event;
    // Empties the queue even after a quit, so events behind it are still emitted; open stays false
    // once cleared.
    while (SDL_PollEvent(&event)) {
        WindowEvent out;
        const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
        out.ctrl = ctrl;
        switch (event.type) {
        case SDL_QUIT:
            open = false;
            out.type = WindowEvent::Type::Quit;
            Emit(out);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out.type = WindowEvent::Type::FocusGained;
                Emit(out);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.type = WindowEvent::Type::FocusLost;
                Emit(out);
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // SDL sends this event for size changes by the user and by SDL_SetWindowSize
                // alike, so a successful RequestSize that changes the size is reported here too.
                out.type = WindowEvent::Type::Resized;
                out.width = event.window.data1;
                out.height = event.window.data2;
                Emit(out);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.type = event.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::MouseDown : WindowEvent::Type::MouseUp;
            out.x = event.button.x;
            out.y = event.button.y;
            out.button = event.button.button;
            Emit(out);
            break;
        case SDL_MOUSEMOTION:
            out.type = WindowEvent::Type::MouseMove;
            out.x = event.motion.x;
            out.y = event.motion.y;
            Emit(out);
            break;
        case SDL_MOUSEWHEEL:
            out.type = WindowEvent::Type::MouseWheel;
            // Gives the wheel event the mouse's current position in the window.
            SDL_GetMouseState(&out.x, &out.y);
            out.wheelY = event.wheel.preciseY;
            Emit(out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = event.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
            // The name comes from the keysym, which follows the keyboard layout, not from the
            // key's physical place.
            out.key = SDL_GetKeyName(event.key.keysym.sym);
            Emit(out);
            break;
        case SDL_TEXTINPUT:
            out.type = WindowEvent::Type::TextInput;
            out.text = event.text.text;
            Emit(out);
            break;
        default:
            break;
        }
    }
    return open;
}

void SdlWindow::Present(const unsigned char* pixels, int stride)
{
    const int width = Width();
    const int height = Height();
    if (!m_impl->renderer || width <= 0 || height <= 0)
        return;
    // Remade only when the size differs: going from 800x600 to 1024x768 costs one new texture, and
    // later frames reuse it.
    if (!m_impl->texture || m_impl->textureWidth != width || m_impl->textureHeight != height) {
        if (m_impl->texture)
            SDL_DestroyTexture(m_impl->texture);
        m_impl->texture = SDL_CreateTexture(m_impl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        m_impl->textureWidth = width;
        m_impl->textureHeight = height;
    }
    // The stride is the byte length of a row, at least 4 * width for this format, so 3200 for a
    // width of 800. The buffer must hold rows for the window's current height, because the whole
    // texture is filled from it.
    SDL_UpdateTexture(m_impl->texture, nullptr, pixels, stride);
    SDL_RenderClear(m_impl->renderer);
    SDL_RenderCopy(m_impl->renderer, m_impl->texture, nullptr, nullptr);
    SDL_RenderPresent(m_impl->renderer);
}

}
