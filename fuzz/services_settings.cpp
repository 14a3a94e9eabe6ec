// The service's settings handler fed a request body directly, no socket: the body is PUT for its device into a
// fresh in-memory store, then that device's settings are read back as a GET answers them.
// Reproducers to keep: a "config" nested fifty thousand deep.

#include "FuzzTarget.h"

#include "SettingsService.h"
#include "SettingsStore.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilboServices::SettingsStore store;
    std::string error;
    if (!store.Open(":memory:", error))
        std::abort();
    QuilboServices::SettingsService service(store);
    const std::string body(reinterpret_cast<const char*>(data), size);
    const QuilboServices::HttpAnswer put = service.Put(body);
    if (put.status != 200)
        return 0;
    auto request = nlohmann::ordered_json::parse(body, nullptr, false);
    (void)service.Get(request["deviceId"].get<std::string>());
    return 0;
}
