#include "Scripts/Tools/Confidence/ConfidenceDebugger.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Confidence {

void ConfidenceDebugger::OnEnable()
{
    if (!rowTemplate) {
        Engine::Debug::LogError("{0} (ConfidenceDebugger, OnEnable): no row template, no rows", gameObject()->GetPath());
        return;
    }
    const std::vector<int32_t>& counts = CloudService::CloudServiceContentStore::numberOfIntersectionsPerBlock;
    for (size_t block = 0; block < counts.size(); ++block) {
        Engine::GameObject* row = rowTemplate(gameObject());
        if (!row)
            continue;
        // A copy is never taken for the template when the rows go.
        row->SetName("Block " + std::to_string(block));
        row->SetActive(true);
        Engine::GameObject* first = row->GetChild(0);
        auto* text = first ? first->GetComponent<Engine::TextElement>() : nullptr;
        if (text)
            text->SetText(std::to_string(counts[block]));
    }
}

void ConfidenceDebugger::OnDisable()
{
    auto* overlay = gameObject();
    for (size_t i = 0; i < overlay->childCount(); ++i) {
        Engine::GameObject* child = overlay->GetChild(i);
        if (child->name() == kTemplateName || child->isDestroyed())
            continue;
        // Off at once: the overlay's layout and a new set of rows this frame leave it out before it goes.
        child->SetActive(false);
        Engine::GameObject::Destroy(child);
    }
}

}
