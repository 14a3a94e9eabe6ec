/*
 * Names icons by code point, so that layouts pass a constant to Icon, which turns it into UTF-8
 * text and draws it in the icon font. The values lie in Unicode's Private Use Area (U+E000 to
 * U+F8FF), where a code has no standard meaning: it shows the intended picture only in a font that
 * assigns one, and another font would draw something else or a missing-glyph box.
 */
#pragma once
// The code points of the one icon set every page draws its buttons with: the Material Design Icons font, drawn as
// text (see `Icon` in LayoutHelpers).

namespace Scene {

// The list is in alphabetical order by name. A new value has to exist in the installed icon font
// and stay at or below 0xFFFF, the largest code point that Utf8 in LayoutHelpers encodes.
inline constexpr char32_t kAutoFixGlyph = 0xE663;
inline constexpr char32_t kBackGlyph = 0xE5C4;
inline constexpr char32_t kBrightnessGlyph = 0xE3AB;
inline constexpr char32_t kBrushGlyph = 0xE3AE;
inline constexpr char32_t kBugGlyph = 0xE868;
inline constexpr char32_t kCameraGlyph = 0xE412;
inline constexpr char32_t kCheckGlyph = 0xE5CA;
inline constexpr char32_t kCloseGlyph = 0xE5CD;
inline constexpr char32_t kCropRotateGlyph = 0xE437;
inline constexpr char32_t kDescriptionGlyph = 0xE873;
inline constexpr char32_t kDownloadGlyph = 0xE2C4;
inline constexpr char32_t kExpandGlyph = 0xE5CF;
inline constexpr char32_t kFileGlyph = 0xE24D;
inline constexpr char32_t kGavelGlyph = 0xE90E;
inline constexpr char32_t kGestureGlyph = 0xE155;
inline constexpr char32_t kImageGlyph = 0xE3F4;
inline constexpr char32_t kInfoGlyph = 0xE88E;
inline constexpr char32_t kLanguageGlyph = 0xE894;
inline constexpr char32_t kLockGlyph = 0xE897;
inline constexpr char32_t kMailGlyph = 0xE158;
inline constexpr char32_t kMenuGlyph = 0xE5D2;
inline constexpr char32_t kNewReleasesGlyph = 0xE031;
inline constexpr char32_t kNextGlyph = 0xE5CC;
inline constexpr char32_t kPageViewGlyph = 0xE5D0;
inline constexpr char32_t kPasteGlyph = 0xE14F;
inline constexpr char32_t kPauseGlyph = 0xE034;
inline constexpr char32_t kPlayGlyph = 0xE037;
inline constexpr char32_t kPreviousGlyph = 0xE5CB;
inline constexpr char32_t kRadioOffGlyph = 0xE836;
inline constexpr char32_t kRedoGlyph = 0xE15A;
inline constexpr char32_t kResetGlyph = 0xE8B3;
inline constexpr char32_t kRotationGlyph = 0xE1C1;
inline constexpr char32_t kSchoolGlyph = 0xE80C;
inline constexpr char32_t kShareGlyph = 0xE80D;
inline constexpr char32_t kStarGlyph = 0xE838;
inline constexpr char32_t kTranslateGlyph = 0xE8E2;
inline constexpr char32_t kTuneGlyph = 0xE429;
inline constexpr char32_t kUndoGlyph = 0xE166;
inline constexpr char32_t kVolumeGlyph = 0xE050;
inline constexpr char32_t kWifiOffGlyph = 0xE648;

}
