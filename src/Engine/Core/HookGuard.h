#pragma once
// The runtime's one guarded call. Every component hook, delayed call, frame hook, posted main-thread work and UI
// event listener runs through it: a throw is logged with the object's path, the component and the hook, and the
// caller goes on with the next one. One faulty component never leaves the frame, nor ends the app.
//
//   HookGuard::Run(component, "Update", [component] { component->Update(); });
//   HookGuard::RunNested("A listener of a UI event", [&] { listener(); });   // logged with the hook running now
//
// Main thread only (the running hook is kept per thread).

#include "Engine/Core/Debug.h"

#include <string>
#include <string_view>

namespace Engine {

class Component;

class HookGuard {
public:
    // Runs `work` as `hook` of `component` (null for the runtime's own work); false when it threw.
    template<typename F>
    static bool Run(const Component* component, std::string_view hook, F&& work)
    {
        Running running(component, hook);
        return Debug::Guarded(work, [&](std::string_view error) { LogFailure(Describe(component, hook), error); });
    }

    // Runs `work` (named `what`) inside the hook running now, such as a listener of an event that hook raised.
    template<typename F>
    static bool RunNested(std::string_view what, F&& work)
    {
        return Debug::Guarded(work, [&](std::string_view error) { LogNestedFailure(what, error); });
    }

    // "Update of Canvas/Button (Engine::UI::Button)"; the hook alone without a component.
    static std::string Describe(const Component* component, std::string_view hook);

private:
    class Running {
    public:
        Running(const Component* component, std::string_view hook)
            : m_component(component)
            , m_hook(hook)
            , m_outer(s_running)
        {
            s_running = this;
        }
        ~Running() { s_running = m_outer; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

        const Component* m_component;
        std::string_view m_hook;
        const Running* m_outer;
    };

    static void LogFailure(const std::string& where, std::string_view error);
    static void LogNestedFailure(std::string_view what, std::string_view error);

    static inline thread_local const Running* s_running = nullptr;
};

}
