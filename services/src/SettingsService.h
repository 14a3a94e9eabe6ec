#pragma once
// The settings storage protocol: GET answers {"config": {...}} with what is stored for a device ({} when
// nothing); PUT {"deviceId": id, "mobile-app": product, "config": "<JSON object text>"} merges the members of
// "config" into the device's stored object.

#include "HttpAnswer.h"

#include <string>

namespace QuilboServices {

class SettingsStore;

class SettingsService {
public:
    explicit SettingsService(SettingsStore& store);

    HttpAnswer Get(const std::string& deviceId);
    HttpAnswer Put(const std::string& body);

private:
    SettingsStore& store;
};

}
