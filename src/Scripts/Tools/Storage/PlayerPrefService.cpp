/*
 * Forwards typed reads and writes to the platform's preferences, fetched anew on each call. Reads
 * pass absence on as an empty optional; writes and deletions turn a false result into an exception
 * naming the key.
 */
#include "Scripts/Tools/Storage/PlayerPrefService.h"

#include "Platform/Preferences/IPreferences.h"
#include "Platform/Services/PlatformServices.h"

#include <stdexcept>

namespace Corvane::Scripts::Tools::Storage {

namespace {
Platform::IPreferences& Prefs() { return Platform::PlatformServices::Preferences(); }

// The write has already run when this is called, since its result is the argument. Throwing
// therefore reports the failure but undoes nothing.
void Check(bool written, const std::string& key)
{
    if (!written)
        throw std::runtime_error("could not write the local preference " + key);
}
}

bool PlayerPrefService::HasKey(const std::string& key) const { return Prefs().HasKey(key); }
std::optional<std::string> PlayerPrefService::GetString(const std::string& key) const { return Prefs().GetString(key); }
std::optional<int> PlayerPrefService::GetInt(const std::string& key) const { return Prefs().GetInt(key); }
std::optional<float> PlayerPrefService::GetFloat(const std::string& key) const { return Prefs().GetFloat(key); }
void PlayerPrefService::SetString(const std::string& key, const std::string& value) { Check(Prefs().SetString(key, value), key); }
void PlayerPrefService::SetInt(const std::string& key, int value) { Check(Prefs().SetInt(key, value), key); }
void PlayerPrefService::SetFloat(const std::string& key, float value) { Check(Prefs().SetFloat(key, value), key); }
// A failed deletion throws too, which stops the boolean migration before it writes the new text.
void PlayerPrefService::DeleteKey(const std::string& key) { Check(Prefs().DeleteKey(key), key); }

}
