/*
 * Carries out a component's requests by passing them to the current runtime: enabling goes to the
 * scene, routines to the routine list, and delayed calls to the scene's invoke list. The component
 * is passed along as the owner, which lets its routines and calls be found and stopped later.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"

namespace Engine {

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // The flag is already stored, so on a detached, inactive or dying object the change is kept
    // without any hook running now.
    if (!m_gameObject || !m_gameObject->activeInHierarchy() || m_destroyRequested)
        return;
    auto& scene = Runtime::Current().scene();
    if (enabled) {
        // Waking comes before enabling, so that Awake precedes OnEnable.
        scene.WakeComponent(this);
        scene.EnableComponent(this);
    } else {
        scene.DisableComponent(this);
    }
}

bool Component::isActiveAndEnabled() const
{
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy() && !m_destroyRequested;
}

RoutineHandle Component::StartCoroutine(Routine routine)
{
    if (!m_gameObject || !m_gameObject->activeInHierarchy()) {
        Debug::LogWarning("Routine not started: '{0}' is inactive", m_gameObject ? m_gameObject->GetPath() : std::string("(detached)"));
        return {};
    }
    return Runtime::Current().routines().Start(std::move(routine), this);
}

void Component::StopAllCoroutines() { Runtime::Current().routines().StopOwnedBy(this); }

void Component::Invoke(const std::string& name, float seconds, std::function<void()> call)
{
    // A repeat rate of -1 marks a call that runs once.
    Runtime::Current().scene().AddInvoke(this, name, Time::timeAsDouble() + seconds, -1, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float seconds, float repeatRate, std::function<void()> call)
{
    Runtime::Current().scene().AddInvoke(this, name, Time::timeAsDouble() + seconds, repeatRate, std::move(call));
}

void Component::CancelInvoke(const std::string& name) { Runtime::Current().scene().CancelInvoke(this, &name); }
// A null name selects the calls of this component under every name.
void Component::CancelInvoke() { Runtime::Current().scene().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return Runtime::Current().scene().IsInvoking(this, name); }

}
