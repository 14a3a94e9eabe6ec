#pragma once
// Keeps the simplification-level slider and the setting "agentIndex" in step. The level the reader picks, 0
// "Reorder" to 3 "Simplified language", is the agent type the next simplification asks (levels and agent types
// share their order: level 2 asks "COG02"), saved at once. While the slider is shown it shows the stored agent,
// read again whenever the store holds another one. A stored index outside the levels (-1 asks no agent) shows at
// the nearest level and stays stored as it is until the reader picks a level.
//
//     level->slider = slider;                          // 0 to 3 in whole steps, on the same object
//     slider->onValueChanged -> level->OnLevelChange   // the layout binds it
//
// Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Scripts/Tools/CloudService/AI/AgentType.h"

namespace Engine::UI {
class Slider;
}

namespace Corvane::Scripts::Tools::CloudService::AI {

class SimplificationLevelSetting : public Engine::Component {
public:
    static constexpr int kLowestLevel = static_cast<int>(AgentType::Dev01);
    static constexpr int kHighestLevel = static_cast<int>(AgentType::Cog03);

    // The slider's whole part, kept within the levels, becomes "agentIndex".
    void OnLevelChange(float value);

    Engine::WeakPtr<Engine::UI::Slider> slider;

protected:
    void OnEnable() override { ShowStoredLevel(); }
    void Update() override { ShowStoredLevel(); }

private:
    void ShowStoredLevel();
};

}
