#pragma once
// The access answer of a test double: the status a test sets, given at once to each request, or held until the
// test calls AnswerAccess when `holdAccessAnswer` is set; it counts the requests.

#include "Platform/Camera/AccessStatus.h"

#include <functional>
#include <utility>

namespace Platform {

class ScriptedAccess {
public:
    void AnswerAccess(AccessStatus status)
    {
        access = status;
        if (auto answer = std::exchange(m_pending, nullptr))
            answer(status);
    }

    AccessStatus access = AccessStatus::Authorised;
    bool holdAccessAnswer = false;
    int accessRequests = 0;

protected:
    void Request(std::function<void(AccessStatus)> answer)
    {
        ++accessRequests;
        m_pending = std::move(answer);
        if (!holdAccessAnswer)
            AnswerAccess(access);
    }

private:
    std::function<void(AccessStatus)> m_pending;
};

}
