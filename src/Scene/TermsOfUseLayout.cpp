#include "Scene/TermsOfUseLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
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

    // The terms scroll under the bar: a landscape page is too short for them.
    auto* view = FullPageBox("Terms", rect);
    view->SetOffsetMin({ kMargin, 0 });
    view->SetOffsetMax({ -kMargin, -kTopBarHeight });
    view->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Palette::clear); // takes the drags
    view->gameObject()->AddComponent<Engine::UI::RectMask2D>();
    auto* content = Engine::UI::RectTransform::Create("Text", view);
    content->SetAnchors({ 0, 1 }, { 1, 1 });
    content->SetPivot({ 0.5f, 1 });
    content->SetSizeDelta({ 0, 0 });
    content->SetAnchoredPosition({ 0, 0 });
    auto* scroll = view->gameObject()->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetContent(content);
    scroll->SetViewport(view);
    content->gameObject()->AddComponent<Engine::UI::ContentSizeFitter>()->SetVerticalFit(Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
    auto* text = content->gameObject()->AddComponent<Engine::TextElement>();
    text->SetMargin({ 0, kMargin, 0, kMargin });
    text->SetFontSize(kCaptionSize);
    text->SetColor(Palette::text);
    text->SetRaycastTarget(false);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Top);
    page.AddComponent<Corvane::Scripts::Screens::TermsOfUseText>()->text = text;
}

}
