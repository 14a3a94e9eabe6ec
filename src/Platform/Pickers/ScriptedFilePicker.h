#pragma once
// A chooser whose answers are given by a script or a test, not by a person: headless runs and tests. An answer
// given while a pick is open answers it; one given before waits for the next pick. Answers are delivered at the
// next Poll(), as a real chooser's are. The requests are kept for tests to read.

#include "Platform/Pickers/IFilePicker.h"

#include <deque>
#include <utility>

namespace Platform {

class ScriptedFilePicker final : public IFilePicker {
public:
    void Pick(PickRequest request, Answer answer) override
    {
        if (m_open) {
            if (answer)
                m_ready.push_back({ std::move(answer), std::nullopt });
            return;
        }
        requests.push_back(std::move(request));
        m_open = std::move(answer);
        if (!m_queued.empty()) {
            Resolve(std::move(m_queued.front()));
            m_queued.pop_front();
        }
    }
    bool IsBusy() const override { return static_cast<bool>(m_open) || m_answering; }
    void Poll() override
    {
        auto ready = std::exchange(m_ready, {});
        for (auto& [answer, file] : ready) {
            m_answering = false;
            answer(std::move(file));
        }
    }

    // The chosen file, or nothing for a cancel.
    void Respond(std::optional<std::filesystem::path> file)
    {
        if (m_open)
            Resolve(std::move(file));
        else
            m_queued.push_back(std::move(file));
    }
    bool HasOpenPick() const { return static_cast<bool>(m_open); }

    std::vector<PickRequest> requests;

private:
    void Resolve(std::optional<std::filesystem::path> file)
    {
        m_ready.push_back({ std::exchange(m_open, nullptr), std::move(file) });
        m_answering = true;
    }

    IFilePicker::Answer m_open;
    bool m_answering = false;
    std::deque<std::optional<std::filesystem::path>> m_queued;
    std::vector<std::pair<IFilePicker::Answer, std::optional<std::filesystem::path>>> m_ready;
};

}
