#pragma once
// The identifier that names this device on the settings service.

#include <string>

namespace Corvane::Scripts::Tools::Device {

class UserDeviceIdentifier {
public:
    static inline std::string DeviceUUID;

    // DeviceUUID = Encode(system identifier); raises "No device UUID" when there is none.
    static void CreateDeviceUUID();
    // Each UTF-8 byte xor kEncodeMask, as standard base64.
    static std::string Encode(const std::string& text);
    // The all-zero identifier in Testing and Local builds, else the setting "deviceUUID".
    static std::string GetDeviceUUID();

    // The system's identifier on a desktop: an app-specific HMAC-SHA-256 of /etc/machine-id, so that the machine id
    // itself never leaves the machine. The file is a parameter for tests.
    static std::string SystemDeviceIdentifier(const std::string& machineIdFile = "/etc/machine-id");

    static constexpr unsigned char kEncodeMask = 0x5A;
};

}
