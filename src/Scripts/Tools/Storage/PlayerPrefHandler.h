#pragma once

#include "Scripts/Tools/Storage/BaseAppStorageHandler.h"
#include "Scripts/Tools/Storage/PlayerPrefService.h"

namespace Corvane::Scripts::Tools::Storage {

// The local-preferences link: records flagged for the local preferences are written and read here by type.
class PlayerPrefHandler final : public BaseAppStorageHandler {
public:
    void Initialize(AppData& appData, const std::string& label) override;
    void LoadAppData(AppData& appData, const std::string& label) override;
    void SaveData(AppData& appData, const std::string& label) override;

    PlayerPrefService playerPrefService;

private:
    void SaveMissing(AppData& appData, const std::string& label);
};

}
