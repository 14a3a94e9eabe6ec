#pragma once

#include "Scripts/Tools/Storage/BaseAppStorageHandler.h"
#include "Scripts/Tools/Storage/PlayerPrefService.h"

namespace Corvane::Scripts::Tools::Storage {

// The local-preferences link: records flagged for the local preferences are written and read here by type.
//
// Initialising a record reads it here when the preferences hold it, lets the later links read theirs over it,
// and only then writes a missing entry, with the value the other stores gave (or the default when none held it).
// A missing entry is written here alone: one store losing a record never overwrites the others.
class PlayerPrefHandler final : public BaseAppStorageHandler {
public:
    void Initialize(AppData& appData, const std::string& label) override;
    void LoadAppData(AppData& appData, const std::string& label) override;
    void SaveData(AppData& appData, const std::string& label) override;

    // The preferences hold an entry for this flagged record.
    bool Holds(const AppData& appData, const std::string& label) const;

    PlayerPrefService playerPrefService;

private:
    // Both throw on failure, for the caller's guard.
    void ReadStored(AppData& appData, const std::string& label);
    void WriteHere(const AppData& appData, const std::string& label);
};

}
