/*
 * Runs one chooser at a time on a worker thread and hands its result back through Poll. Pick
 * starts the worker, which tries the portal first and a dialog program second, then stores the
 * file and m_done under m_mutex. m_answer doubles as the busy flag and is not touched by the
 * worker.
 */
#include "Platform/Pickers/DesktopFilePicker.h"

#include "Platform/Log/LogSink.h"
#include "Platform/Pickers/DialogFileChooser.h"
#include "Platform/Pickers/PickCancel.h"
#include "Platform/Pickers/PortalFileChooser.h"

#include <utility>

namespace Platform {

DesktopFilePicker::DesktopFilePicker(std::filesystem::path pictures, std::string searchPath)
    : m_pictures(std::move(pictures))
    , m_searchPath(std::move(searchPath))
{
}

DesktopFilePicker::~DesktopFilePicker()
{
    // Cancel comes before the join; otherwise destruction would wait until the user closed the
    // dialog.
    if (m_cancel)
        m_cancel->Cancel();
    if (m_worker.joinable())
        m_worker.join();
}

void DesktopFilePicker::Pick(PickRequest request, Answer answer)
{
    if (IsBusy()) {
        // Kept for the next Poll, since answers are not delivered inside Pick.
        m_refused.push_back(std::move(answer));
        return;
    }
    if (m_worker.joinable())
        m_worker.join();
    m_answer = std::move(answer);
    m_done = false;
    m_file.reset();
    m_cancel = std::make_shared<PickCancel>();
    m_worker = std::thread([this, request = std::move(request), cancel = m_cancel] {
        std::optional<std::filesystem::path> file;
        if (auto portal = PortalFileChooser::Choose(request, m_pictures, *cancel)) {
            file = *portal;
        } else if (auto tool = DialogFileChooser::FindTool(m_searchPath)) {
            file = DialogFileChooser::Choose(*tool, request, m_pictures, *cancel);
        } else {
            LogSink::Write(LogLevel::Warning,
                "No file chooser on this desktop: no desktop portal on the session bus, and neither zenity nor kdialog on PATH");
        }
        std::lock_guard lock(m_mutex);
        m_file = std::move(file);
        m_done = true;
    });
}

void DesktopFilePicker::Poll()
{
    for (auto& refused : std::exchange(m_refused, {}))
        if (refused)
            refused(std::nullopt);
    if (!m_answer)
        return;
    std::optional<std::filesystem::path> file;
    {
        std::lock_guard lock(m_mutex);
        if (!m_done)
            return;
        file = std::move(m_file);
    }
    m_worker.join();
    m_cancel.reset();
    // Cleared before the call, so that the callback can start the next pick at once.
    auto answer = std::exchange(m_answer, nullptr);
    answer(std::move(file));
}

}
