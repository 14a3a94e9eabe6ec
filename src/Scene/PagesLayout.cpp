/*
 * Creates the root canvas, then one page per entry of kPageNames, stretched over the canvas, given
 * its background and switched off. Only when all pages exist does each get its content from its
 * own builder, found again by name. The names are the only link between the list, the background
 * choice and these lookups, so a rename has to reach all three. The router and the rating message
 * come last.
 */
#include "Scene/PagesLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Color.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/ContactUsLayout.h"
#include "Scene/DebugMenuLayout.h"
#include "Scene/FirstConnectionLayout.h"
#include "Scene/LegalNoticeLayout.h"
#include "Scene/NewFeaturesLayout.h"
#include "Scene/Palette.h"
#include "Scene/PopupMissingFontLayout.h"
#include "Scene/PrivacyPolicyLayout.h"
#include "Scene/RatingsLayout.h"
#include "Scene/ScreenAppMenuLayout.h"
#include "Scene/ScreenLanguageLayout.h"
#include "Scene/TermsOfUseLayout.h"
#include "Scene/TutorialLayout.h"
#include "Scene/ScreenCaptureLayout.h"
#include "Scene/ScreenCaptureLoadingLayout.h"
#include "Scene/ScreenCaptureProcessingLayout.h"
#include "Scene/ScreenEditImageLayout.h"
#include "Scene/ScreenResultatLayout.h"
#include "Scripts/Tools/Router/PageRouter.h"

#include <string>

namespace Scene {

namespace {

// The page's background until its own layout gives it more: white pages, the dark camera and edition areas, the
// popup's dimmed backdrop, and a clear tutorial overlay that draws only what it adds.
Engine::Color BackgroundOf(std::string_view page)
{
    // Names are compared exactly. A page added to the list without a case here gets the white
    // background.
    if (page == "Screen_Capture" || page == "Screen_Edit_Image")
        return Palette::dark;
    if (page == "Popup_Missing_Font")
        return Palette::dimmed;
    if (page == "Tutorial_Overlay")
        return Palette::clear;
    return Palette::white;
}

}

Engine::GameObject* BuildPagesLayout()
{
    auto* canvas = Engine::UI::Canvas::Create("Canvas");
    auto* canvasRect = canvas->rectTransform();
    // The order of the list is the order of drawing, since each page becomes the next child of the
    // canvas.
    for (std::string_view name : kPageNames) {
        auto* page = Engine::UI::RectTransform::Create(std::string(name), canvasRect);
        page->Stretch();
        auto* background = page->gameObject()->AddComponent<Engine::UI::Image>();
        background->SetColor(BackgroundOf(name));
        // The clear tutorial overlay lies over the capture page: the reader's taps must reach the page under it.
        if (name == "Tutorial_Overlay")
            background->SetRaycastTarget(false);
        // Pages are already off when their builders run below, so a builder works on an inactive
        // object and need not hide its page.
        page->gameObject()->SetActive(false);
    }
    // The order of these calls does not affect which page covers which; the loop above has settled
    // that. Each lookup is dereferenced at once, so its name must be in kPageNames, letter for
    // letter: "Screen_CaptureProcessing", for one, has no second underscore, unlike
    // "Screen_Capture_Loading".
    BuildScreenCapture(*canvas->gameObject()->FindChild("Screen_Capture"));
    BuildScreenEditImage(*canvas->gameObject()->FindChild("Screen_Edit_Image"));
    BuildScreenCaptureLoading(*canvas->gameObject()->FindChild("Screen_Capture_Loading"));
    BuildScreenCaptureProcessing(*canvas->gameObject()->FindChild("Screen_CaptureProcessing"));
    BuildScreenResultat(*canvas->gameObject()->FindChild("Screen_Resultat"));
    BuildScreenResultatLandscape(*canvas->gameObject()->FindChild("Screen_Resultat_Landscape"));
    BuildPopupMissingFont(*canvas->gameObject()->FindChild("Popup_Missing_Font"));
    BuildScreenAppMenu(*canvas->gameObject()->FindChild("Screen_App_Menu"));
    BuildTermsOfUseScreen(*canvas->gameObject()->FindChild("Screen_Terms_Of_Use"));
    BuildPrivacyPolicyScreen(*canvas->gameObject()->FindChild("Screen_Privacy_Policy"));
    BuildLegalNoticeScreen(*canvas->gameObject()->FindChild("Screen_Legal_Notice"));
    BuildContactUsScreen(*canvas->gameObject()->FindChild("Screen_Contact_Us"));
    BuildScreenLanguage(*canvas->gameObject()->FindChild("Screen_Language"));
    BuildDebugMenuScreen(*canvas->gameObject()->FindChild("Screen_Debug"));
    BuildFirstConnectionScreen(*canvas->gameObject()->FindChild("First_Connection_Screen"));
    BuildTutorialOverlay(*canvas->gameObject()->FindChild("Tutorial_Overlay"));
    BuildNewFeaturesScreen(*canvas->gameObject()->FindChild("Screen_New_Features"));
    canvas->gameObject()->AddComponent<Corvane::Scripts::Tools::Router::PageRouter>();
    // After the router: the rating message lies over every page and is not one of them.
    BuildRatings(*canvas->gameObject());
    // Only the pages were switched off; the canvas is returned without being switched off here.
    return canvas->gameObject();
}

}
