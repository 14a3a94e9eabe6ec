#include "Scripts/Screens/ScreenImageEditionManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/UI/LoaderManager.h"

#include <algorithm>

namespace Corvane::Scripts::Screens {

void ScreenImageEditionManager::Awake()
{
    instance.Set(this);
    Engine::WeakPtr<ScreenImageEditionManager> self(this);
    UI::LoaderManager::sources.isDoneEditing = [self] { return self && self->isDoneEditing; };
    AddDestroyCleanup([] { UI::LoaderManager::sources.isDoneEditing = nullptr; });
}

void ScreenImageEditionManager::OnEnable()
{
    isDoneEditing = false;
    SetPreviewScale(1);
}

void ScreenImageEditionManager::OnDisable()
{
    hasEditionToSave = false;
}

void ScreenImageEditionManager::SetPreview(std::shared_ptr<Engine::Texture2D> texture)
{
    auto* shown = preview.get();
    if (shown && texture) {
        // The whole image, at its own proportions, within the area the layout gave.
        auto* rect = shown->rectTransform();
        auto* area = rect->parentRect();
        const Engine::Vector2 room = area ? area->rect().size() : rect->rect().size();
        const float scale = std::min(room.x / float(std::max(1, texture->width())), room.y / float(std::max(1, texture->height())));
        rect->SetSizeDelta({ float(texture->width()) * scale, float(texture->height()) * scale });
        shown->SetTexture(std::move(texture));
    }
    isDoneEditing = false;
    m_waiting = StartCoroutine(ShrinkAndHandOn());
}

void ScreenImageEditionManager::CancelEdition()
{
    m_waiting.Stop();
    gameObject()->SetActive(false);
}

Engine::Routine ScreenImageEditionManager::ShrinkAndHandOn()
{
    float elapsed = 0;
    while (elapsed + Engine::Time::kEpsilon < secondsToWait) {
        SetPreviewScale(1 - (1 - kShrunkScale) * std::min(1.0f, elapsed / std::max(secondsToWait, 1e-3f)));
        co_await Engine::NextFrame {};
        elapsed += Engine::Time::deltaTime();
    }
    SetPreviewScale(kShrunkScale);
    isDoneEditing = true;
}

void ScreenImageEditionManager::SetPreviewScale(float scale) const
{
    if (auto* shown = preview.get())
        shown->rectTransform()->SetLocalScale({ scale, scale, 1 });
}

}
