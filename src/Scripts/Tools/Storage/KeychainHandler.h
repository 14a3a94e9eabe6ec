#pragma once

#include "Scripts/Tools/Storage/BaseAppStorageHandler.h"
#include "Scripts/Tools/Storage/KeychainService.h"

namespace Corvane::Scripts::Tools::Storage {

// The secure-store link: records flagged for the secure store are written as text and read back by type.
//
// Initialising a record reads it here when the store holds it (this value wins over the local preferences') and
// writes a missing one here alone, with the value the other stores gave. A store that refused to open is skipped
// by every operation (logged once): its values are the reader's and must not be overwritten or read as missing.
class KeychainHandler final : public BaseAppStorageHandler {
public:
    void Initialize(AppData& appData, const std::string& label) override;
    void LoadAppData(AppData& appData, const std::string& label) override;
    void SaveData(AppData& appData, const std::string& label) override;

    // The usable store holds a non-empty value for this flagged record.
    bool Holds(const AppData& appData, const std::string& label) const;

    KeychainService keychainService;

private:
    bool Uses(const AppData& appData);
    // Both throw on failure, for the caller's guard.
    void ReadStored(AppData& appData, const std::string& label) const;
    void WriteHere(AppData& appData, const std::string& label);

    bool m_reportedUnusable = false;
};

}
