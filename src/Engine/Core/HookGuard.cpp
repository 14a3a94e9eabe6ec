/*
 * Builds the text for errors caught by the guarded calls: a hook name is joined with the object's
 * path and the component's readable type, then logged. A nested failure is described through
 * s_running, the innermost hook on this thread.
 */
#include "Engine/Core/HookGuard.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Engine {

namespace {

std::string TypeName(const Component& component)
{
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must be released with free, not delete. When
    // demangling fails, the mangled name is used instead.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}

std::string HookGuard::Describe(const Component* component, std::string_view hook)
{
    std::string out(hook);
    if (!component)
        return out;
    const GameObject* object = component->gameObject();
    out += " of ";
    out += object ? object->GetPath() : std::string("(detached)");
    out += " (" + TypeName(*component) + ")";
    return out;
}

void HookGuard::LogFailure(const std::string& where, std::string_view error)
{
    Debug::LogError("{0} threw: {1}", where, error);
}

void HookGuard::LogNestedFailure(std::string_view what, std::string_view error)
{
    if (s_running)
        Debug::LogError("{0} threw during {1}: {2}", what, Describe(s_running->m_component, s_running->m_hook), error);
    else
        Debug::LogError("{0} threw: {1}", what, error);
}

}
