#pragma once
// The root canvas "Canvas" and the app's pages, its children. Later children are drawn over earlier ones: the
// capture page lies underneath everything, the result pages under the loader that is opened from them, the
// popups and the tutorial overlay on top. Every page starts off; the app's opening request shows the capture page.
//
// The canvas carries the page router, added once its pages exist: the router gathers them when it wakes.

#include <array>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Scene {

inline constexpr std::array<std::string_view, 17> kPageNames {
    "Screen_Capture",
    "Screen_Resultat",
    "Screen_Resultat_Landscape",
    "Screen_Edit_Image",
    "Screen_CaptureProcessing",
    "Screen_Capture_Loading",
    "Screen_App_Menu",
    "Screen_Terms_Of_Use",
    "Screen_Privacy_Policy",
    "Screen_Legal_Notice",
    "Screen_Contact_Us",
    "Screen_Language",
    "Screen_New_Features",
    "Screen_Debug",
    "First_Connection_Screen",
    "Popup_Missing_Font",
    "Tutorial_Overlay",
};

// Creates the canvas with one empty page per name above, in that order, its router, and the rating prompt's
// manager with its message over the pages; returns the canvas.
Engine::GameObject* BuildPagesLayout();

}
