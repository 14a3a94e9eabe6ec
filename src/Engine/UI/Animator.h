#pragma once
// Named animation states made of tweens, standing in for the animators the pages use. Play(name) starts a state
// from its beginning (stopping the one playing); a looping state starts over when it ends, another stays on its
// last values and stops. Stop() freezes where it is. Time is scaled frame time unless the animator is told to
// use unscaled time. Playing a state that was never added is logged and ignored.
//
//   auto* animator = object->AddComponent<Animator>();
//   animator->AddState("Pop", { Tween::ScaleTo(rect, {0.5f, 0.5f, 1}, {1, 1, 1}, 0.3f) });
//   animator->Play("Pop");

#include "Engine/UI/Tween.h"
#include "Engine/UI/UIBehaviour.h"

#include <map>
#include <string>
#include <vector>

namespace Engine::UI {

class Animator final : public UIBehaviour {
public:
    enum class Loop { Once, Repeat };
    enum class TimeMode { Scaled, Unscaled };

    void AddState(const std::string& name, std::vector<Tween> tweens, Loop loop = Loop::Once);
    bool HasState(const std::string& name) const { return m_states.count(name) != 0; }
    void Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return m_playing; }
    bool IsPlaying(const std::string& name) const { return m_playing && m_current == name; }
    // The state last played (playing or not), empty before any.
    const std::string& currentState() const { return m_current; }
    // Seconds into the current state.
    float stateTime() const { return m_time; }
    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    TimeMode timeMode() const { return m_timeMode; }
    void SetTimeMode(TimeMode mode) { m_timeMode = mode; }

protected:
    void Update() override;

private:
    struct State {
        std::vector<Tween> tweens;
        Loop loop = Loop::Once;
        float length = 0;
    };

    std::map<std::string, State> m_states;
    std::string m_current;
    bool m_playing = false;
    float m_time = 0;
    float m_speed = 1;
    TimeMode m_timeMode = TimeMode::Scaled;
};

}
