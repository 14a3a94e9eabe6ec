/*
 * Fixes an end time at construction, from the given clock or the steady one, and compares against
 * it later.
 */
#include "Deadline.h"

namespace QuilboServices {

Deadline::Deadline(ServiceClock clockToUse, std::chrono::milliseconds limit)
    : clock(clockToUse ? std::move(clockToUse) : ServiceClock([] { return std::chrono::steady_clock::now(); }))
{
    end = clock() + limit;
}

bool Deadline::Expired() const
{
    return clock() > end;
}

}
