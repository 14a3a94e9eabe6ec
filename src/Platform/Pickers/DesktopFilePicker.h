#pragma once
// The desktop's file chooser: the desktop portal where the session bus has it, else zenity or kdialog from PATH,
// else none (the pick is answered as cancelled, and the log says why). The chooser runs on a thread of its own so
// that the frames go on; its answer is delivered by Poll() on the main thread. The gallery's picks open in the
// user's pictures folder. Destroying the picker closes an open chooser.

#include "Platform/Pickers/IFilePicker.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Platform {

class PickCancel;

class DesktopFilePicker final : public IFilePicker {
public:
    explicit DesktopFilePicker(std::filesystem::path pictures, std::string searchPath);
    ~DesktopFilePicker() override;

    void Pick(PickRequest request, Answer answer) override;
    bool IsBusy() const override { return static_cast<bool>(m_answer); }
    void Poll() override;

private:
    std::filesystem::path m_pictures;
    std::string m_searchPath;
    Answer m_answer;
    std::vector<Answer> m_refused;
    std::thread m_worker;
    std::shared_ptr<PickCancel> m_cancel;
    std::mutex m_mutex;
    bool m_done = false;
    std::optional<std::filesystem::path> m_file;
};

}
