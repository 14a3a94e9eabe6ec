#pragma once

#include "Scripts/Tools/Storage/BaseAppStorageHandler.h"
#include "Scripts/Tools/Storage/KeychainService.h"

namespace Corvane::Scripts::Tools::Storage {

// The secure-store link: records flagged for the secure store are kept there as text.
class KeychainHandler final : public BaseAppStorageHandler {
public:
    void Initialize(AppData& appData, const std::string& label) override;
    void LoadAppData(AppData& appData, const std::string& label) override;
    void SaveData(AppData& appData, const std::string& label) override;

    KeychainService keychainService;
};

}
