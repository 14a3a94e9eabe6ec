/*
 * Derives a stable device identifier from the machine id: a keyed hash written as hex, then masked
 * and base64-encoded into the static DeviceUUID. GetDeviceUUID takes its answer from the build
 * mode and the stored setting, not from that field.
 */
#include "Scripts/Tools/Device/UserDeviceIdentifier.h"

#include "Platform/Base64/Base64.h"
#include "Platform/Crypto/Hmac.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Platform/Base64/Base64.h"

#include <fstream>
#include <stdexcept>

namespace Corvane::Scripts::Tools::Device {

namespace {
// Not a secret: it only keeps this app's identifier apart from other programs' hashes of the same machine id.
constexpr char kAppKey[] = "quilbo-device-identifier-v1";
}

std::string UserDeviceIdentifier::SystemDeviceIdentifier(const std::string& machineIdFile)
{
    std::ifstream in(machineIdFile);
    std::string machineId;
    std::getline(in, machineId);
    // getline has already dropped the line feed; this removes a carriage return or trailing
    // spaces, which would change the hash. A file that cannot be opened leaves the string empty
    // and ends in the throw below.
    while (!machineId.empty() && (machineId.back() == '\n' || machineId.back() == '\r' || machineId.back() == ' '))
        machineId.pop_back();
    if (machineId.empty())
        throw std::runtime_error("No device UUID");
    const std::optional<std::string> digest = Platform::Hmac::Sha256(kAppKey, machineId);
    if (!digest)
        throw std::runtime_error("No device UUID");
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Two digits per byte, high half first: 0xA7 becomes "a7", and the 32-byte digest 64
    // characters.
    for (unsigned char byte : *digest) {
        out.push_back(hex[byte >> 4]);
        out.push_back(hex[byte & 15]);
    }
    return out;
}

std::string UserDeviceIdentifier::Encode(const std::string& text)
{
    std::string masked = text;
    // Xor with the same mask undoes itself. The masked bytes need not be printable ('A', 0x41,
    // becomes 0x1B), hence the base64 after it.
    for (auto& c : masked)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ kEncodeMask);
    return Platform::Base64::Encode(masked);
}

void UserDeviceIdentifier::CreateDeviceUUID()
{
    try {
        // Assigned only once both steps succeed, so a failure leaves the earlier DeviceUUID in
        // place.
        DeviceUUID = Encode(SystemDeviceIdentifier());
    } catch (const std::exception&) {
        throw std::runtime_error("No device UUID");
    }
}

std::string UserDeviceIdentifier::GetDeviceUUID()
{
    using Storage::AppStorageManager;
    using Storage::BuildModeEnum;
    auto* store = AppStorageManager::instance.get();
    if (store && (store->bm == BuildModeEnum::Testing || store->bm == BuildModeEnum::Local))
        return "00000000-0000-0000-0000-000000000000";
    return store ? store->GetStringAppDataValueFromKey("deviceUUID") : std::string();
}

}
