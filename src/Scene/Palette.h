#pragma once
// The app's colours, by role, for every page layout: no layout writes a colour of its own. Controls over the
// reader's own colours sit on white or dark, so they stay readable on every theme; the accent marks progress and
// highlights, never large areas.

#include "Engine/Render/Color.h"

namespace Scene {

struct Palette {
    // Buttons, selected states, titles.
    static constexpr Engine::Color primary = Engine::Color::FromBytes(0x0F, 0x29, 0x7C);
    // Bars, the camera and edition areas.
    static constexpr Engine::Color dark = Engine::Color::FromBytes(0x02, 0x11, 0x40);
    // Backgrounds of pages and popups.
    static constexpr Engine::Color white = Engine::Color::white();
    static constexpr Engine::Color text = Engine::Color::FromBytes(0x02, 0x11, 0x40);
    static constexpr Engine::Color secondaryText = Engine::Color::FromBytes(0x50, 0x50, 0x50);
    // Hairlines, quiet buttons, progress tracks on white.
    static constexpr Engine::Color hairline = Engine::Color::FromBytes(0xE2, 0xE2, 0xE2);
    static constexpr Engine::Color accent = Engine::Color::FromBytes(0x7E, 0xF4, 0xB5);
    // The page under a popup, dimmed.
    static constexpr Engine::Color dimmed = Engine::Color(0, 0, 0, 0.5f);
    // An overlay that draws only what it adds.
    static constexpr Engine::Color clear = Engine::Color::clear();
    // The loader's own background colour, opaque, under its progress circle; and the track over it.
    static constexpr Engine::Color loaderBlue = Engine::Color::FromBytes(15, 41, 140);
    static constexpr Engine::Color loaderTrack = Engine::Color(1, 1, 1, 0.18f);

    // A disabled element is drawn at this opacity.
    static constexpr float disabledAlpha = 0.4f;
};

}
