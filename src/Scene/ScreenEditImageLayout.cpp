#include "Scene/ScreenEditImageLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/LayoutHelpers.h"
#include "Scripts/Screens/ScreenImageEditionManager.h"

namespace Scene {

void BuildScreenEditImage(Engine::GameObject& page)
{
    using Corvane::Scripts::Screens::ScreenImageEditionManager;
    using Engine::UI::RectTransform;
    auto* pageRect = OwnRect(page);
    pageRect->Stretch();

    // The image between the bars, at its own proportions.
    auto* area = FullPageBox("ImageArea", pageRect);
    area->SetOffsetMin({ kMargin, kBottomBarHeight });
    area->SetOffsetMax({ -kMargin, -kTopBarHeight - kMargin });
    auto* preview = Box("Preview", area, { 0, 0 }, { 0, 0 });
    auto* image = preview->gameObject()->AddComponent<Engine::UI::RawImage>();
    image->SetRaycastTarget(false);

    auto* top = RectTransform::Create("TopMenu", pageRect);
    top->SetAnchors({ 0, 1 }, { 1, 1 });
    top->SetPivot({ 0.5f, 1 });
    top->SetSizeDelta({ 0, kTopBarHeight });
    top->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Palette::dark);
    auto* back = RectTransform::Create("BackButton", top);
    back->SetAnchors({ 0, 0.5f }, { 0, 0.5f });
    back->SetAnchoredPosition({ kMargin + 150, 0 });
    back->SetSizeDelta({ 300, kTouchTarget });
    back->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Palette::clear);
    Icon("icon", back, { -100, 0 }, 0xE5C4, 56, Palette::white);
    Label("Label", back, { 40, 0 }, "Back", kBodySize, Palette::white, 200);

    auto* bottom = RectTransform::Create("BottomMenu", pageRect);
    bottom->SetAnchors({ 0, 0 }, { 1, 0 });
    bottom->SetPivot({ 0.5f, 0 });
    bottom->SetSizeDelta({ 0, kBottomBarHeight });
    bottom->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Palette::dark);
    Label("Text", bottom, { 0, 0 }, "Your text will be read in a moment", kBodySize, Palette::white);

    auto* edition = page.AddComponent<ScreenImageEditionManager>();
    edition->preview = image;
    edition->secondsToWait = 2;
    Engine::WeakPtr<ScreenImageEditionManager> weak(edition);
    back->gameObject()->AddComponent<Engine::UI::Button>()->onClick.AddPersistentListener([weak] {
        if (weak)
            weak->CancelEdition();
    });
}

}
