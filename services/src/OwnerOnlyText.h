#pragma once
// Reads a file that holds a secret: refused when it is a symbolic link, is not owned by this user, is larger than
// 64 KB, or group or others have any access to it. Errors name the file and the fault, never its content.

#include <optional>
#include <string>

namespace QuilboServices {

class OwnerOnlyText {
public:
    // `what` names the file in errors ("the credentials file").
    static std::optional<std::string> Read(const std::string& path, const std::string& what, std::string& error);
};

}
