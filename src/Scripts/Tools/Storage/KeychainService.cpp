/*
 * Fetches the secure store from the platform services on each call and keeps no state. A refused
 * write becomes an exception, while an absent value stays an empty optional for the caller to
 * judge.
 */
#include "Scripts/Tools/Storage/KeychainService.h"

#include "Platform/SecureStore/ISecureStore.h"
#include "Platform/Services/PlatformServices.h"

#include <stdexcept>

namespace Corvane::Scripts::Tools::Storage {

std::optional<std::string> KeychainService::GetValue(const std::string& key) const
{
    return Platform::PlatformServices::SecureStore().Get(key);
}

void KeychainService::SetValue(const std::string& key, const std::string& value)
{
    if (!Platform::PlatformServices::SecureStore().Set(key, value))
        throw std::runtime_error("could not write the secure value " + key);
}

bool KeychainService::IsUsable() const { return Platform::PlatformServices::SecureStore().IsUsable(); }

bool KeychainService::DataExists(const std::string& key) const
{
    auto value = GetValue(key);
    // An entry with empty text counts as absent, which makes initialising write it again.
    return value && !value->empty();
}

}
