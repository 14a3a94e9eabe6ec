#pragma once
// Real time as the runtime sees it. The desktop uses the steady clock; tests use FakeClock and move it by hand.

#include <chrono>

namespace Engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary origin; never goes backwards.
    virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class FakeClock final : public Clock {
public:
    double Now() const override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }

private:
    double m_now = 1000.0;
};

}
