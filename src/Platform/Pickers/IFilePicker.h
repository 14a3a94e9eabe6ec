#pragma once
// The system's chooser for one file to open: images and PDF files picked from the user's folders (gallery and file
// import). One pick at a time; the answer (the chosen file, or nothing when the user cancelled or no chooser could
// be shown) is delivered inside Poll(), on the main thread, never inside Pick().
//
//   picker.Pick({ { "image/*", "application/pdf" }, PickerStart::Files, "Choose a file" },
//               [](std::optional<std::filesystem::path> file) { if (!file) log("Operation cancelled"); });
//   ... every frame: picker.Poll();

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// Where the chooser opens: the user's pictures (the gallery) or the chooser's own choice.
enum class PickerStart { Files, Pictures };

struct PickRequest {
    std::vector<std::string> mimeTypes; // "image/*", "application/pdf"; empty: any file
    PickerStart start = PickerStart::Files;
    std::string title;
};

class IFilePicker {
public:
    using Answer = std::function<void(std::optional<std::filesystem::path> file)>;

    virtual ~IFilePicker() = default;

    // Ignored (and answered with nothing) while another pick is open.
    virtual void Pick(PickRequest request, Answer answer) = 0;
    virtual bool IsBusy() const = 0;
    virtual void Poll() = 0;
};

}
