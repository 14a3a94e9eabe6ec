#pragma once
// A file chooser as a program: zenity, else kdialog, found on PATH and started with an argument array (never
// through a shell), on the calling thread. Its standard output is the chosen path; an exit status other than 0 is a
// cancel. The MIME types become zenity's name patterns (case variants included) and kdialog's own MIME filter.

#include "Platform/Pickers/IFilePicker.h"
#include "Platform/Pickers/PickCancel.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class DialogFileChooser {
public:
    // The first of zenity and kdialog on `path` (a PATH value), or nothing.
    static std::optional<std::filesystem::path> FindTool(const std::string& path);
    // The argument array for the tool (its file name tells which), the tool first.
    static std::vector<std::string> Arguments(const std::filesystem::path& tool, const PickRequest& request, const std::filesystem::path& pictures);
    // Blocks until the dialog ends; nothing for a cancel or a dialog that could not start.
    static std::optional<std::filesystem::path> Choose(const std::filesystem::path& tool, const PickRequest& request,
        const std::filesystem::path& pictures, PickCancel& cancel);
};

}
