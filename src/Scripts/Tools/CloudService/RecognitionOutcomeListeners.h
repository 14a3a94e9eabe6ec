#pragma once
// Any number of listeners to recognition outcomes. Subscribe returns a handle; the listener stays until the handle
// is destroyed or reset, and a handle may outlive the listeners' owner. Main thread only.
//
// Deliver calls the listeners subscribed when it starts, in subscription order, each only while still subscribed
// (one listener may drop another); a listener subscribed during a delivery hears from the next outcome on.
//
//   subscription = events->SubscribeToOutcome([self](const RecognitionOutcome& outcome) { ... });

#include "Scripts/Tools/CloudService/RecognitionOutcome.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Corvane::Scripts::Tools::CloudService {

class RecognitionOutcomeListeners;

class [[nodiscard]] RecognitionOutcomeSubscription {
public:
    RecognitionOutcomeSubscription() = default;
    RecognitionOutcomeSubscription(RecognitionOutcomeSubscription&& other) noexcept;
    RecognitionOutcomeSubscription& operator=(RecognitionOutcomeSubscription&& other) noexcept;
    RecognitionOutcomeSubscription(const RecognitionOutcomeSubscription&) = delete;
    RecognitionOutcomeSubscription& operator=(const RecognitionOutcomeSubscription&) = delete;
    ~RecognitionOutcomeSubscription();

    // Stops the listener now; nothing once it has stopped.
    void Reset();
    bool IsSubscribed() const;

private:
    friend class RecognitionOutcomeListeners;
    struct Registry;
    RecognitionOutcomeSubscription(std::weak_ptr<Registry> registry, uint64_t id);

    std::weak_ptr<Registry> m_registry;
    uint64_t m_id = 0;
};

class RecognitionOutcomeListeners {
public:
    using Listener = std::function<void(const RecognitionOutcome& outcome)>;

    RecognitionOutcomeListeners();
    ~RecognitionOutcomeListeners();

    RecognitionOutcomeSubscription Subscribe(Listener listener);
    void Deliver(const RecognitionOutcome& outcome) const;
    std::size_t Count() const;

private:
    std::shared_ptr<RecognitionOutcomeSubscription::Registry> m_registry;
};

}
