#pragma once
// Reading a file that holds a secret or a key: it must be a regular file (no symbolic link), owned by this user,
// and readable or writable by nobody else. Checked on the open file, so it cannot be swapped in between.

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

enum class OwnerOnlyRefusal { None, Missing, CannotOpen, NotRegular, OtherOwner, OpenToOthers, TooLarge, CannotRead };

struct OwnerOnlyRead {
    std::optional<std::string> content;
    bool missing = false;
    // Why the file was refused or could not be read; names no content.
    std::string problem;
    OwnerOnlyRefusal refusal = OwnerOnlyRefusal::None;
    // The permission bits (07777) of the opened file; 0 when it could not be opened.
    unsigned mode = 0;
};

class OwnerOnlyFile {
public:
    static OwnerOnlyRead Read(const std::filesystem::path& file, size_t maxBytes);
};

}
