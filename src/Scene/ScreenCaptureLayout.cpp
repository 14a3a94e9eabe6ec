/*
 * Builds the capture page and ties it to one ScreenCaptureManager. Children made later lie over
 * earlier ones, so the build runs from back to front: preview, bars, offline banner, popups.
 * Clicks go through Bind to the manager's methods, and the manager gets pointers to the parts it
 * has to switch. The preview has a second image in a separate root, so that root is built first
 * and its image handed to CameraViewManager. The rating popup has a manager of its own, and a
 * trigger on the page links it to the capture manager.
 */
#include "Scene/ScreenCaptureLayout.h"

#include "Scene/PopupSettingsLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/BarLayout.h"
#include "Scene/IconGlyphs.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/PopUpAskForPageLayout.h"
#include "Scripts/Managers/CameraViewManager.h"
#include "Scripts/Screens/PopupReviewManager.h"
#include "Scripts/Screens/ReviewPromptTrigger.h"
#include "Scripts/Screens/ScreenCaptureManager.h"
#include "Scripts/Tools/Rendering/CameraRendering.h"
#include "Scripts/UI/CorvaneSwitch.h"

#include <functional>

namespace Scene {

namespace {

using Corvane::Scripts::Screens::ScreenCaptureManager;
using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::RectTransform;


constexpr float kPhotoIconSize = 96;

using Handler = std::function<void(ScreenCaptureManager&)>;

// The round photo button: a white disc with the camera in primary; `dimmed` draws the offline stand-in, which is
// never usable and shows that by its own colours. Its glyph is not the "icon" the page greys and whitens: it stays
// primary on the disc.
Button* RoundPhotoButton(const char* name, RectTransform* bar, char32_t glyph, bool dimmed)
{
    // The button sits 20 above the middle of its bar.
    auto* rect = Box(name, bar, { 0, 20 }, { kPhotoButtonSize, kPhotoButtonSize });
    auto* disc = rect->gameObject()->AddComponent<Image>();
    disc->SetColor(dimmed ? Palette::white.WithAlpha(Palette::disabledAlpha) : Palette::white);
    // A radius of half the side turns the square image into a circle.
    disc->SetCornerRadius(kPhotoButtonSize / 2);
    Icon("Glyph", rect, { 0, 0 }, glyph, kPhotoIconSize, dimmed ? Palette::dark : Palette::primary);
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(disc);
    if (dimmed) {
        // The disabled tint is applied on top of the disc's own colour, which already carries the
        // disabled alpha. White leaves that colour as it is; another tint would fade it twice. The
        // colours are read, changed in one place and written back, so the other states keep
        // theirs.
        auto colors = button->colors();
        colors.disabledColor = Palette::white;
        button->SetColors(colors);
    }
    return button;
}

// A popup's two buttons under its text: the primary action above the quiet one.
void PopupButtons(RectTransform* panel, float panelHeight, const std::string& primary, const std::string& quiet, ScreenCaptureManager* manager,
    Handler onPrimary, Handler onQuiet, RectTransform* popup)
{
    // Both buttons share this closing listener. It holds the popup weakly, so the buttons, which
    // are the popup's own descendants, do not keep it alive.
    Engine::WeakPtr<Engine::GameObject> weakPopup(popup->gameObject());
    auto close = [weakPopup] {
        if (weakPopup)
            weakPopup->SetActive(false);
    };
    // The place is counted up from the panel's bottom edge: margin, the quiet button's 132, a gap
    // of 24, then half of this button. For a panel 900 high that gives -450 + margin + 198 + 24,
    // or margin - 228. panelHeight must therefore be the height the panel was built with.
    auto* first = TextButton("Primary", panel, { 0, -panelHeight / 2 + kMargin + kTouchTarget * 1.5f + 24 }, primary, ButtonKind::Primary);
    Bind(first, manager, std::move(onPrimary));
    // The click has two listeners, the action and the closing one, so a handler need not hide the
    // popup itself.
    first->onClick.AddPersistentListener(close);
    // Without a quiet label the function ends before onQuiet is used, so a caller may pass a null
    // handler along with an empty label. The primary button keeps its upper place, and the lower
    // one stays free.
    if (quiet.empty())
        return;
    auto* second = TextButton("Quiet", panel, { 0, -panelHeight / 2 + kMargin + kTouchTarget / 2 }, quiet, ButtonKind::Quiet);
    Bind(second, manager, std::move(onQuiet));
    second->onClick.AddPersistentListener(close);
}

// The rating popup: rate (primary) above "ask later" and "don't ask" (quiet). A panel short enough for a
// landscape page.
Engine::GameObject* BuildAskForReview(RectTransform* page)
{
    using Corvane::Scripts::Screens::PopupReviewManager;
    const Engine::Vector2 panel { kTextWidth, 900 };
    auto parts = Popup("PopupAskForReview", page, panel, "Do you like Quilbo?", "A rating helps other readers find Quilbo");
    auto* review = parts.popup->gameObject()->AddComponent<PopupReviewManager>();
    // The three buttons are stacked from the bottom in steps of 132 + 24 = 156: the lowest centre
    // is at margin - 384, the next at margin - 228, the top one at margin - 72.
    const float step = kTouchTarget + 24;
    const float lowest = -panel.y / 2 + kMargin + kTouchTarget / 2;
    auto* rate = TextButton("RateButton", parts.panel, { 0, lowest + 2 * step }, "Rate Quilbo", ButtonKind::Primary);
    // Unlike in PopupButtons, no closing listener is added here: the click goes to
    // PopupReviewManager alone, and so do the two below.
    Bind(rate, review, [](PopupReviewManager& r) { r.OnRateButtonClick(); });
    auto* later = TextButton("AskLaterButton", parts.panel, { 0, lowest + step }, "Ask me later", ButtonKind::Quiet);
    Bind(later, review, [](PopupReviewManager& r) { r.OnNotNowClick(); });
    auto* never = TextButton("DontAskButton", parts.panel, { 0, lowest }, "Don't ask me again", ButtonKind::Quiet);
    Bind(never, review, [](PopupReviewManager& r) { r.OnDontAskClick(); });
    // The captions are found by the child name "Text", which TextButton has to give its label. The
    // result is used at once, so a renamed child would break the build of this popup.
    review->rateText = rate->gameObject()->FindChild("Text")->GetComponent<Engine::TextElement>();
    review->askLaterText = later->gameObject()->FindChild("Text")->GetComponent<Engine::TextElement>();
    review->dontAskText = never->gameObject()->FindChild("Text")->GetComponent<Engine::TextElement>();
    return parts.popup->gameObject();
}

// The root the photo button renders: the available area and, in it, the copy of the preview.
Corvane::Scripts::Tools::Rendering::CameraRendering* BuildCameraRendering()
{
    // The null parent makes this a root of its own, apart from the page; the cast tells the
    // compiler which pointer type is meant.
    auto* root = RectTransform::Create("CameraRendering", static_cast<Engine::GameObject*>(nullptr));
    // The root stays inactive while the component is added and its two fields are filled, and is
    // switched on last, so that whatever runs on activation finds both fields set.
    root->gameObject()->SetActive(false);
    auto* copy = RectTransform::Create("TextureRawImage", root);
    auto* raw = copy->gameObject()->AddComponent<Engine::UI::RawImage>();
    raw->SetRaycastTarget(false);
    auto* rendering = root->gameObject()->AddComponent<Corvane::Scripts::Tools::Rendering::CameraRendering>();
    // The field named captureCamera takes the root object itself, the one that holds the copied
    // picture.
    rendering->captureCamera = root->gameObject();
    rendering->textureRawImage = raw;
    root->gameObject()->SetActive(true);
    return rendering;
}

}

void BuildScreenCapture(Engine::GameObject& page)
{
    using Corvane::Scripts::Managers::CameraViewManager;
    auto* pageRect = OwnRect(page);
    pageRect->Stretch();
    // Comes before the preview, whose manager needs the copy's image.
    auto* rendering = BuildCameraRendering();

    // The available area, then the preview centred in it.
    FullPageBox("ImageResizer", pageRect);
    // The preview starts with no size of its own; nothing in this function gives it one, so it has
    // to be sized at run time.
    auto* view = Box("CameraView", pageRect, { 0, 0 }, { 0, 0 });
    auto* picture = view->gameObject()->AddComponent<Engine::UI::RawImage>();
    picture->SetRaycastTarget(false);
    auto* preview = view->gameObject()->AddComponent<CameraViewManager>();
    // One manager holds both pictures: the one seen on the page and the copy in the rendering
    // root.
    preview->image = picture;
    preview->cropImage = rendering->textureRawImage;

    // Added before the bars because the Bind calls below need it. Its fields are filled one by one
    // as the parts are made, so it is complete only when this function ends.
    auto* manager = page.AddComponent<ScreenCaptureManager>();
    manager->cameraView = view->gameObject();

    // Top bar: menu at left; the hand-writing switch, its information and the settings at right.
    auto* top = Bar("TopMenu", pageRect, kTopBarHeight, 1);
    const float topButton = kTopBarHeight - 8;
    auto* menu = BarButton("MenuButton", top, 0, kMargin + 88, kMenuGlyph, "Menu", topButton);
    Bind(menu, manager, [](ScreenCaptureManager& m) { m.LaunchAppMenuPage(); });
    auto* settings = BarButton("SettingsButton", top, 1, -kMargin - 88, kTuneGlyph, "Settings", topButton);
    Bind(settings, manager, [](ScreenCaptureManager& m) { m.SwitchSettingsPopup(); });

    auto* handWriting = RectTransform::Create("HandWriting", top);
    handWriting->SetAnchors({ 1, 0.5f }, { 1, 0.5f });
    // Counted from the right edge: the margin, 176 for the settings button, a gap of 24, then 130
    // as half of this area's 260. It thus covers margin + 200 to margin + 460.
    handWriting->SetAnchoredPosition({ -kMargin - 176 - 24 - 130, 0 });
    handWriting->SetSizeDelta({ 260, topButton });
    handWriting->gameObject()->AddComponent<Image>()->SetColor(Palette::clear);
    // Icon and switch are both raised by 22 to leave the lower part of the area to the caption.
    Icon("Gesture", handWriting, { -70, 22 }, kGestureGlyph, 56, Palette::white);
    auto* handSwitch = OnOffSwitch(handWriting, { 50, 22 }, "HandWritingSwitch");
    Label("Caption", handWriting, { 0, -topButton / 2 + kSmallestTextSize }, "Handwriting", kSmallestTextSize, Palette::white, 300);
    // No Button is added to this object here. The one bound is looked up after OnOffSwitch has run
    // and must be on the object by then, so keep this order.
    Bind(handWriting->gameObject()->GetComponent<Button>(), manager, [](ScreenCaptureManager& m) { m.OnHandWriteButtonClick(); });
    auto* info = RectTransform::Create("HandWritingInfo", top);
    info->SetAnchors({ 1, 0.5f }, { 1, 0.5f });
    // The 66 is half of the 132 touch target, so this button begins at margin + 460, exactly where
    // the switch's area ends. A change to either width has to be carried into the other's offset.
    info->SetAnchoredPosition({ -kMargin - 176 - 24 - 260 - 66, 0 });
    info->SetSizeDelta({ kTouchTarget, kTouchTarget });
    info->gameObject()->AddComponent<Image>()->SetColor(Palette::clear);
    Icon("icon", info, { 0, 0 }, kInfoGlyph, 56, Palette::white);
    Bind(info->gameObject()->AddComponent<Button>(), manager, [](ScreenCaptureManager& m) { m.OnHandWriteInformationClick(); });

    // Bottom bar: gallery and file at left, the photo button in the middle, paste at right.
    auto* bottom = Bar("BottomMenu", pageRect, kBottomBarHeight, 0);
    const float bottomButton = kBottomBarHeight - 16;
    auto* gallery = BarButton("GalleryButton", bottom, 0, kMargin + 88, kImageGlyph, "Gallery", bottomButton);
    Bind(gallery, manager, [](ScreenCaptureManager& m) { m.OnImportImageButton(); });
    // One place further than the gallery button: 176 for that button and 24 between, so the
    // centres are 200 apart.
    auto* file = BarButton("FileButton", bottom, 0, kMargin + 176 + 24 + 88, kFileGlyph, "File", bottomButton);
    Bind(file, manager, [](ScreenCaptureManager& m) { m.OnFileImportButton(); });
    auto* paste = BarButton("PasteButton", bottom, 1, -kMargin - 88, kPasteGlyph, "Paste", bottomButton);
    Bind(paste, manager, [](ScreenCaptureManager& m) { m.OnClipBoardButton(false); });
    auto* photo = RoundPhotoButton("PhotoButton", bottom, kCameraGlyph, false);
    Bind(photo, manager, [](ScreenCaptureManager& m) { m.OnPhotoButton(); });
    // Stands in the very same place as the photo button, so just one of the two should be active
    // at a time. It starts hidden, which makes online the state the page is built in.
    auto* offlinePhoto = RoundPhotoButton("OfflinePhotoButton", bottom, kWifiOffGlyph, true);
    offlinePhoto->SetInteractable(false);
    offlinePhoto->gameObject()->SetActive(false);

    manager->networkButtons = { photo, gallery, file, paste };
    manager->onlineOnlyButtons = { photo };
    manager->offlineOnlyButtons = { offlinePhoto };
    manager->photoButton = photo->gameObject();
    manager->clipBoardButton = paste->gameObject();
    manager->handWrittenToggle = handSwitch;

    // Offline: a banner above the bottom bar; the page stays usable for what needs no network.
    auto* banner = RectTransform::Create("ErrorNetworkingPopup", pageRect);
    banner->SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    // The 110 is half the banner's height of 220, so its lower edge lies one margin above the
    // bottom bar.
    banner->SetAnchoredPosition({ 0, kBottomBarHeight + kMargin + 110 });
    banner->SetSizeDelta({ kTextWidth, 220 });
    auto* bannerImage = banner->gameObject()->AddComponent<Image>();
    bannerImage->SetColor(Palette::white);
    bannerImage->SetCornerRadius(kCornerRadius);
    Icon("icon", banner, { -kTextWidth / 2 + kMargin + 40, 0 }, kWifiOffGlyph, 64, Palette::primary);
    // Both labels are 200 narrower than the banner and moved 40 to the right, so they start 140
    // from its left edge, past the icon, and end 60 before its right edge.
    Label("Title", banner, { 40, 40 }, "No internet connection", kBodySize, Palette::primary, kTextWidth - 200);
    Label("Text", banner, { 40, -44 }, "Photos and pasted texts need the internet to be read", kCaptionSize, Palette::text, kTextWidth - 200);
    banner->gameObject()->SetActive(false);
    manager->ErrorNetworkingPopup = banner->gameObject();

    // Shared by the four popups made with PopupButtons below. The same height goes to Popup and to
    // PopupButtons, which must agree for the buttons to land inside the panel.
    const Engine::Vector2 panel { kTextWidth, 900 };
    auto camera = Popup("CameraNoAccess", pageRect, panel, "The camera is not available", "Allow Quilbo to use the camera to photograph a page");
    // The desktop has no settings page to send the reader to: the second button only closes.
    PopupButtons(camera.panel, panel.y, "Allow the camera", "Close", manager, [](ScreenCaptureManager& m) { m.AskForCameraAccess(); },
        [](ScreenCaptureManager&) { }, camera.popup);
    manager->cameraNoAccessUI = camera.popup->gameObject();

    auto galleryAccess = Popup("GalleryNoAccess", pageRect, panel, "Your pictures are not available",
        "Allow Quilbo to use your pictures to import a page");
    // The quiet button here has a handler of its own beside the common closing listener, so the
    // manager learns that the reader declined.
    PopupButtons(galleryAccess.panel, panel.y, "Allow my pictures", "Close", manager,
        [](ScreenCaptureManager& m) { m.AskForFileAccess(); }, [](ScreenCaptureManager& m) { m.CloseNoGalleryAccessUI(); }, galleryAccess.popup);
    manager->galleryNoAccessUI = galleryAccess.popup->gameObject();

    auto save = Popup("PopupAskForSave", pageRect, panel, "Keep your photos?", "Quilbo can save a copy of each photo in your pictures");
    // Asks for the same file access as the gallery popup; the two differ in what a refusal calls.
    PopupButtons(save.panel, panel.y, "Save my photos", "Not now", manager, [](ScreenCaptureManager& m) { m.AskForFileAccess(); },
        [](ScreenCaptureManager& m) { m.OnFileAccessDecline(); }, save.popup);
    manager->PopupAskForSave = save.popup->gameObject();

    // The callback holds the manager weakly, so a confirmation that comes after the manager is
    // gone does nothing.
    manager->pdfViewer = BuildPopUpAskForPage(pageRect, [weak = Engine::WeakPtr<ScreenCaptureManager>(manager)] {
        if (weak)
            weak->ConfirmPageInput();
    });

    // The top bar's settings button opens the same reading settings as the result pages.
    manager->PopupSettings = BuildPopupSettings(pageRect, PopupColumns::One);

    auto hand = Popup("HandWritingInformation", pageRect, panel, "Handwriting", "Turn it on before you photograph a page written by hand");
    PopupButtons(hand.panel, panel.y, "OK", "", manager, [](ScreenCaptureManager&) { }, nullptr, hand.popup);
    manager->popUpHandWrittenInformation = hand.popup->gameObject();

    // Over the page's other popups; the trigger offers it when the reader comes back from a reading.
    manager->PopupAskForReview = BuildAskForReview(pageRect);
    // The trigger gets the manager rather than the popup, and the popup was stored there just
    // before.
    page.AddComponent<Corvane::Scripts::Screens::ReviewPromptTrigger>()->captureManager = manager;
}

}
