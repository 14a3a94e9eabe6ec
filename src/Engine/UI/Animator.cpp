/*
 * Plays one named set of tweens at a time. AddState stores the set with its length, Play selects
 * it and rewinds, and Update advances the clock and applies each tween at the new time until the
 * state ends or wraps.
 */
#include "Engine/UI/Animator.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

void Animator::AddState(const std::string& name, std::vector<Tween> tweens, Loop loop)
{
    State state;
    // The state lasts until its latest tween ends; with no tweens the length stays 0.
    for (const auto& tween : tweens)
        state.length = std::max(state.length, tween.end());
    state.tweens = std::move(tweens);
    state.loop = loop;
    m_states[name] = std::move(state);
}

void Animator::Play(const std::string& name)
{
    auto it = m_states.find(name);
    if (it == m_states.end()) {
        Debug::LogWarning("Animator on {0}: no state named {1}", gameObject() ? gameObject()->name() : std::string(), name);
        return;
    }
    m_current = name;
    m_time = 0;
    m_playing = true;
    // Start values show at once instead of waiting for the next Update.
    for (const auto& tween : it->second.tweens)
        tween.Apply(0);
}

void Animator::Stop() { m_playing = false; }

void Animator::Update()
{
    if (!m_playing)
        return;
    auto it = m_states.find(m_current);
    if (it == m_states.end()) {
        m_playing = false;
        return;
    }
    const State& state = it->second;
    m_time += (m_timeMode == TimeMode::Unscaled ? Time::unscaledDeltaTime() : Time::deltaTime()) * m_speed;
    float t = m_time;
    if (m_time + Time::kEpsilon >= state.length) {
        if (state.loop == Loop::Repeat && state.length > 0) {
            // The overshoot is kept: time 2.3 in a state of length 2 goes on from 0.3. A length of
            // 0 takes the other branch, as fmod by 0 gives NaN.
            m_time = std::fmod(m_time, state.length);
            t = m_time;
        } else {
            t = state.length;
            m_playing = false;
        }
    }
    for (const auto& tween : state.tweens)
        tween.Apply(t);
}

}
