#include "Scene/TermsOfUseLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/BarLayout.h"
#include "Scene/IconGlyphs.h"
#include "Scene/LayoutHelpers.h"
#include "Scripts/Screens/TermsOfUseText.h"
#include "Scripts/Tools/Router/PageRouter.h"

namespace Scene {

void BuildTermsOfUseScreen(Engine::GameObject& page)
{
    using Corvane::Scripts::Tools::Router::PageRouter;
    auto* rect = OwnRect(page);

    auto* top = Bar("TopMenu", rect, kTopBarHeight, 1);
    auto* back = BarButton("BackButton", top, 0, kMargin + kBarButtonWidth / 2, kBackGlyph, "Back", kTopBarHeight - 8);
    back->onClick.AddPersistentListener([] {
        if (auto* router = PageRouter::instance.get())
            router->LaunchScreen("Screen_Capture", "");
    });
    Label("Title", top, { 0, 0 }, "Terms of use", kTitleSize, Palette::white, kTextWidth - 2 * kBarButtonWidth);

    auto* body = FullPageBox("Terms", rect);
    body->SetOffsetMin({ kMargin, kMargin });
    body->SetOffsetMax({ -kMargin, -kTopBarHeight - kMargin });
    auto* text = body->gameObject()->AddComponent<Engine::TextElement>();
    text->SetFontSize(kCaptionSize);
    text->SetColor(Palette::text);
    text->SetRaycastTarget(false);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Top);
    page.AddComponent<Corvane::Scripts::Screens::TermsOfUseText>()->text = text;
}

}
