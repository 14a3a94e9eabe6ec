/*
 * Counts free slots under a mutex: TryTake lowers the count and returns a move-only handle, whose
 * destruction raises it again, so the counter must outlive its handles.
 */
#include "RecognitionSlots.h"

#include <utility>

namespace QuilboServices {

RecognitionSlots::Slot::Slot(RecognitionSlots* slots)
    : owner(slots)
{
}

RecognitionSlots::Slot::Slot(Slot&& other) noexcept
    : owner(std::exchange(other.owner, nullptr))
{
}

RecognitionSlots::Slot& RecognitionSlots::Slot::operator=(Slot&& other) noexcept
{
    if (this != &other) {
        // The slot held so far goes back first; overwriting owner would lose it for good.
        Release();
        owner = std::exchange(other.owner, nullptr);
    }
    return *this;
}

RecognitionSlots::Slot::~Slot()
{
    Release();
}

void RecognitionSlots::Slot::Release()
{
    // Empty and moved-from handles return nothing, so no slot is counted twice.
    if (!owner)
        return;
    std::lock_guard lock(owner->mutex);
    ++owner->free;
    owner = nullptr;
}

RecognitionSlots::RecognitionSlots(std::size_t count)
    : free(count)
{
}

RecognitionSlots::Slot RecognitionSlots::TryTake()
{
    std::lock_guard lock(mutex);
    if (free == 0)
        return Slot();
    --free;
    return Slot(this);
}

}
