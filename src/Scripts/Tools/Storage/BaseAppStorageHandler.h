#pragma once

#include "Scripts/Tools/Storage/IAppStorageHandler.h"

namespace Corvane::Scripts::Tools::Storage {

// Forwards every operation to the next link. Each link's own work runs in a guard that logs with `what` and
// goes on, so one store failing (no secure store, a full disk) never keeps the other stores from their work.
class BaseAppStorageHandler : public IAppStorageHandler {
public:
    IAppStorageHandler* setNext(IAppStorageHandler* next) override
    {
        this->next = next;
        return next;
    }
    void Initialize(AppData& appData, const std::string& label) override;
    void LoadAppData(AppData& appData, const std::string& label) override;
    void SaveData(AppData& appData, const std::string& label) override;

protected:
    template<typename F>
    static void Guarded(const char* context, F&& work);

    IAppStorageHandler* next = nullptr;
};

}

#include "Engine/Core/Debug.h"

#include <exception>

template<typename F>
void Corvane::Scripts::Tools::Storage::BaseAppStorageHandler::Guarded(const char* context, F&& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        Engine::Debug::LogError("{0}{1}", context, e.what());
    }
}
