#pragma once
// The time a request may take. Built from the service's clock, so tests can run it on a fake one.

#include <chrono>
#include <functional>

namespace QuilboServices {

using ServiceClock = std::function<std::chrono::steady_clock::time_point()>;

class Deadline {
public:
    Deadline(ServiceClock clock, std::chrono::milliseconds limit);

    bool Expired() const;

private:
    ServiceClock clock;
    std::chrono::steady_clock::time_point end {};
};

}
