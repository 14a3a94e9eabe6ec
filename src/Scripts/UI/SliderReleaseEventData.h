#pragma once
// Sits on a size or spacing slider of the reading-settings popup and names the setting it edits; the popup's
// slider handlers take it as their argument.
//
//   auto* data = slider->gameObject()->AddComponent<SliderReleaseEventData>();
//   data->slider = slider;
//   data->key = "fontSize";

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Engine::UI {
class Slider;
}

class SliderReleaseEventData : public Engine::Component {
public:
    Engine::WeakPtr<Engine::UI::Slider> slider;
    std::string key;
};
