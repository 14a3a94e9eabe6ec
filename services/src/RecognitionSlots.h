#pragma once
// Bounds the pages recognised at once: each takes a core and, for a large page, up to a gigabyte, so a burst of
// them is turned away rather than queued behind each other until every one times out.
//
// Thread-safe. A slot is held until its handle is destroyed.
//
//   RecognitionSlots slots(2);
//   RecognitionSlots::Slot slot = slots.TryTake();
//   if (!slot) return Busy();

#include <cstddef>
#include <mutex>

namespace QuilboServices {

class RecognitionSlots {
public:
    class Slot {
    public:
        Slot() = default;
        Slot(Slot&& other) noexcept;
        Slot& operator=(Slot&& other) noexcept;
        ~Slot();

        explicit operator bool() const { return owner != nullptr; }

    private:
        friend class RecognitionSlots;
        explicit Slot(RecognitionSlots* slots);
        void Release();

        RecognitionSlots* owner = nullptr;
    };

    explicit RecognitionSlots(std::size_t count);
    RecognitionSlots(const RecognitionSlots&) = delete;
    RecognitionSlots& operator=(const RecognitionSlots&) = delete;

    // A held slot, or an empty one when all are taken. Never waits.
    [[nodiscard]] Slot TryTake();

private:
    std::mutex mutex;
    std::size_t free = 0;
};

}
