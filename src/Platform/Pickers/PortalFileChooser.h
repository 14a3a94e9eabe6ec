#pragma once
// The desktop portal's chooser (org.freedesktop.portal.FileChooser.OpenFile over the session bus, with GIO), on
// the calling thread, which it blocks until the portal answers. Used where a session bus has the portal; the
// answer is the chosen file, or nothing for a cancel.

#include "Platform/Pickers/IFilePicker.h"
#include "Platform/Pickers/PickCancel.h"

#include <filesystem>
#include <optional>

namespace Platform {

class PortalFileChooser {
public:
    // Outer nothing: no session bus or no portal on it, so another chooser should be tried.
    static std::optional<std::optional<std::filesystem::path>> Choose(const PickRequest& request, const std::filesystem::path& pictures,
        PickCancel& cancel);
};

}
