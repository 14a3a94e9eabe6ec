#pragma once

#include "Scripts/Tools/Storage/IAppStorageHandler.h"

namespace Corvane::Scripts::Tools::Storage {

// Forwards every operation to the next link. Each link's own work runs in a guard (Debug::Guarded) that logs and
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
    IAppStorageHandler* next = nullptr;
};

}
