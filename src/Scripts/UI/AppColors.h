#pragma once
// The product's seven colours. The product configuration holds one set; the pages take their colours from the
// layout, so nothing reads these at run time.

#include "Engine/Render/Color.h"

struct AppColors {
    Engine::Color mainColor = Engine::Color::FromBytes(0x0F, 0x29, 0x7C);
    Engine::Color darkColor = Engine::Color::FromBytes(0x02, 0x11, 0x40);
    Engine::Color settingsButtonColor = Engine::Color::FromBytes(0x0F, 0x29, 0x7C);
    Engine::Color lowAlphaBackGroundColor = Engine::Color::FromBytes(0x0F, 0x29, 0x7C, 0x33);
    Engine::Color toggleBackGroundColorEnabled = Engine::Color::FromBytes(0x7E, 0xF4, 0xB5);
    Engine::Color toggleBackGroundColorDisabled = Engine::Color::FromBytes(0xE2, 0xE2, 0xE2);
    Engine::Color boldtextColor = Engine::Color::FromBytes(0x02, 0x11, 0x40);
};
