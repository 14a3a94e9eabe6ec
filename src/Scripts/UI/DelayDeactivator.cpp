/*
 * Starts a coroutine on enabling that waits, hides the object and then destroys this component
 * alone, so showing the object again later starts no new countdown.
 */
#include "Scripts/UI/DelayDeactivator.h"

#include "Engine/Core/GameObject.h"

namespace Corvane::Scripts::UI {

void DelayDeactivator::OnEnable()
{
    static_cast<void>(StartCoroutine(DeactivateAfterDelay()));
}

Engine::Routine DelayDeactivator::DeactivateAfterDelay()
{
    co_await Engine::WaitForSeconds(delay);
    gameObject()->SetActive(false);
    Engine::GameObject::Destroy(this);
}

}
