/*
 * Keeps the listeners in a heap registry that the owner holds strongly and each subscription
 * handle weakly. A handle removes its entry by id, and does nothing once the registry is gone.
 */
#include "Scripts/Tools/CloudService/RecognitionOutcomeListeners.h"

#include <algorithm>
#include <utility>

namespace Corvane::Scripts::Tools::CloudService {

struct RecognitionOutcomeSubscription::Registry {
    struct Entry {
        uint64_t id = 0;
        // Shared, so a delivery keeps the listener it is calling alive even if that listener drops itself.
        std::shared_ptr<RecognitionOutcomeListeners::Listener> listener;
    };
    std::vector<Entry> entries;
    // Raised before each use and not reused, so the first id is 1 and 0 can stand for no
    // subscription.
    uint64_t lastId = 0;

    bool Contains(uint64_t id) const
    {
        return std::any_of(entries.begin(), entries.end(), [id](const Entry& entry) { return entry.id == id; });
    }
};

RecognitionOutcomeSubscription::RecognitionOutcomeSubscription(std::weak_ptr<Registry> registry, uint64_t id)
    : m_registry(std::move(registry))
    , m_id(id)
{
}

// The source is left with id 0 and no registry, so its destructor does not remove the listener
// that moved here.
RecognitionOutcomeSubscription::RecognitionOutcomeSubscription(RecognitionOutcomeSubscription&& other) noexcept
    : m_registry(std::move(other.m_registry))
    , m_id(std::exchange(other.m_id, 0))
{
}

RecognitionOutcomeSubscription& RecognitionOutcomeSubscription::operator=(RecognitionOutcomeSubscription&& other) noexcept
{
    if (this != &other) {
        // Must come before the new id is taken: the old entry would otherwise stay registered with
        // no handle left to remove it.
        Reset();
        m_registry = std::move(other.m_registry);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

RecognitionOutcomeSubscription::~RecognitionOutcomeSubscription()
{
    Reset();
}

void RecognitionOutcomeSubscription::Reset()
{
    if (auto registry = m_registry.lock())
        std::erase_if(registry->entries, [this](const Registry::Entry& entry) { return entry.id == m_id; });
    m_registry.reset();
    m_id = 0;
}

bool RecognitionOutcomeSubscription::IsSubscribed() const
{
    auto registry = m_registry.lock();
    return registry && registry->Contains(m_id);
}

RecognitionOutcomeListeners::RecognitionOutcomeListeners()
    : m_registry(std::make_shared<RecognitionOutcomeSubscription::Registry>())
{
}

RecognitionOutcomeListeners::~RecognitionOutcomeListeners() = default;

RecognitionOutcomeSubscription RecognitionOutcomeListeners::Subscribe(Listener listener)
{
    const uint64_t id = ++m_registry->lastId;
    m_registry->entries.push_back({ id, std::make_shared<Listener>(std::move(listener)) });
    return RecognitionOutcomeSubscription(m_registry, id);
}

void RecognitionOutcomeListeners::Deliver(const RecognitionOutcome& outcome) const
{
    // The registry itself is kept too: a listener may destroy the owner of these listeners.
    const auto registry = m_registry;
    // A copy, because subscribing or resetting during a call changes the live vector. With ids 1,
    // 2 and 3, if listener 1 drops 2, Contains(2) is false and 3 is called next; a new id 4 is not
    // in the copy.
    const auto listening = registry->entries;
    for (const auto& entry : listening) {
        // An empty std::function can be subscribed; calling it would throw, so it is passed over.
        if (registry->Contains(entry.id) && *entry.listener)
            (*entry.listener)(outcome);
    }
}

std::size_t RecognitionOutcomeListeners::Count() const
{
    return m_registry->entries.size();
}

}
