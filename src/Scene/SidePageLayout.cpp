/*
 * Assembles a side page's fixed top bar and scrolling column, and hands back the parts that the
 * page's own layout goes on with. BuildSidePage comes first; its content rect is then passed to
 * SideText, whose blocks become children of that rect. The layout group stacks and sizes the
 * blocks, the fitter takes the content's height from the group, and the scroll rect moves the
 * content inside the masked view. BackToAppMenu can be passed as the back handler.
 */
#include "Scene/SidePageLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectOffset.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Scene/BarLayout.h"
#include "Scene/IconGlyphs.h"
#include "Scene/LayoutHelpers.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Translation/UILocalizeText.h"

namespace Scene {

using Engine::UI::RectTransform;

SidePageParts BuildSidePage(Engine::GameObject& page, const std::string& title, std::function<void()> onBack, ColumnWidth width)
{
    SidePageParts parts;
    parts.page = OwnRect(page);

    auto* top = Bar("TopMenu", parts.page, kTopBarHeight, 1);
    parts.back = BarButton("BackButton", top, 0, kMargin + kBarButtonWidth / 2, kBackGlyph, "Back", kTopBarHeight - 8);
    parts.back->onClick.AddPersistentListener(std::move(onBack));
    // One button width comes off each side, so a centred title stays clear of the back button.
    Label("Title", top, { 0, 0 }, title, kTitleSize, Palette::white, kTextWidth - 2 * kBarButtonWidth);

    auto* view = RectTransform::Create("Column", parts.page);
    if (width == ColumnWidth::Text) {
        view->SetAnchors({ 0.5f, 0 }, { 0.5f, 1 });
        view->SetSizeDelta({ kTextWidth, -kTopBarHeight });
        // The height is already the page's less the bar, so lowering the centre by half a bar puts
        // the whole gap at the top. With a bar of 100 on a page of 1000, the column is 900 high
        // and centred 50 below the middle, reaching the page's foot.
        view->SetAnchoredPosition({ 0, -kTopBarHeight / 2 });
    } else {
        view->Stretch();
        view->SetOffsetMin({ kMargin, 0 });
        view->SetOffsetMax({ -kMargin, -kTopBarHeight });
    }
    view->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Palette::clear); // takes the drags
    view->gameObject()->AddComponent<Engine::UI::RectMask2D>();

    parts.content = RectTransform::Create("Content", view);
    parts.content->SetAnchors({ 0, 1 }, { 1, 1 });
    // Anchored and pivoted at the top, the content grows downwards and its first line stays put as
    // its height changes.
    parts.content->SetPivot({ 0.5f, 1 });
    parts.content->SetSizeDelta({ 0, 0 });
    parts.content->SetAnchoredPosition({ 0, 0 });
    auto* group = parts.content->gameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    group->SetPadding(Engine::UI::RectOffset { 0, 0, kMargin, kMargin });
    group->SetSpacing(24);
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandWidth(true);
    group->SetChildForceExpandHeight(false);
    // Without the fitter the content would keep the zero height set above, leaving nothing to
    // scroll.
    parts.content->gameObject()->AddComponent<Engine::UI::ContentSizeFitter>()->SetVerticalFit(Engine::UI::ContentSizeFitter::FitMode::PreferredSize);

    parts.scroll = view->gameObject()->AddComponent<Engine::UI::ScrollRect>();
    parts.scroll->SetHorizontal(false);
    parts.scroll->SetContent(parts.content);
    parts.scroll->SetViewport(view);
    return parts;
}

void BackToAppMenu()
{
    if (auto* router = Corvane::Scripts::Tools::Router::PageRouter::instance.get())
        router->LaunchScreen("Screen_App_Menu", "");
}

Engine::TextElement* SideText(const char* name, RectTransform* content, const std::string& key, float size)
{
    auto* rect = RectTransform::Create(name, content);
    auto* text = rect->gameObject()->AddComponent<Engine::TextElement>();
    text->SetFontSize(size);
    text->SetColor(Palette::text);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Top);
    text->SetRaycastTarget(false); // drags go to the column under it
    // An empty key adds no localiser, so the text stays unset until the page's script writes it.
    if (!key.empty()) {
        text->SetText(key);
        auto* label = rect->gameObject()->AddComponent<Corvane::Scripts::Tools::Translation::UILocalizeText>();
        label->TranslationKey = key;
        label->UpdateTextMesh();
    }
    return text;
}

}
