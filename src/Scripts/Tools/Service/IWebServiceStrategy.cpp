/*
 * Hands the request queue on from a destructor, so a routine that ends by an exception sets the
 * ready flag just as one that returns.
 */
#include "Scripts/Tools/Service/IWebServiceStrategy.h"

#include "Scripts/Tools/Service/WebRequestManager.h"

#include <stdexcept>

namespace Corvane::Scripts::Tools::Service {

IWebServiceStrategy::ReadyToLaunchOnExit::~ReadyToLaunchOnExit()
{
    if (auto* manager = WebRequestManager::instance.get())
        manager->readyToLaunchRequest = true;
}

Engine::Routine IWebServiceStrategy::NotImplemented(std::string operation)
{
    ReadyToLaunchOnExit ready;
    throw std::logic_error(operation + ": not implemented");
    // Never reached, but it makes this function a coroutine, so the error is raised inside the
    // routine's frame.
    co_return;
}

}
