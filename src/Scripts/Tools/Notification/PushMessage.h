#pragma once
// One incoming push message: what the desktop notification shows, and the message's data (key -> text), where
// "Redirect" names a page to open.

#include <map>
#include <string>

namespace Corvane::Scripts::Tools::Notification {

struct PushMessage {
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
};

}
