#pragma once

#include <string>

namespace Corvane::Scripts::Tools::Storage {

class AppData;

// One link of the storage chain: each operation does its own work, then forwards to the next link.
class IAppStorageHandler {
public:
    virtual ~IAppStorageHandler() = default;
    virtual IAppStorageHandler* setNext(IAppStorageHandler* next) = 0;
    virtual void Initialize(AppData& appData, const std::string& label) = 0;
    virtual void LoadAppData(AppData& appData, const std::string& label) = 0;
    virtual void SaveData(AppData& appData, const std::string& label) = 0;
};

}
