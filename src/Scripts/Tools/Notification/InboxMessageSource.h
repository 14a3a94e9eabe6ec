#pragma once
// Push messages as files: every "*.json" file in the inbox folder is one message, taken in name order and removed
// once read (never handed out twice, even when it cannot be removed). A file that is not a message is renamed "<name>.rejected" (kept, logged) and never read again.
//
//   {"notification": {"title": "New in Quilbo", "body": "Read PDF pages"},
//    "data": {"Redirect": "https://example.org/news"}}
//
// Every member is optional; data values are texts (others are ignored). A file over 64 KiB is rejected.

#include "Scripts/Tools/Notification/IPushMessageSource.h"

#include <filesystem>
#include <set>

namespace Corvane::Scripts::Tools::Notification {

class InboxMessageSource final : public IPushMessageSource {
public:
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // Makes the folder (owner-only) when it is missing.
    explicit InboxMessageSource(std::filesystem::path folder);

    std::vector<PushMessage> TakeMessages() override;

    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    // Files read but not removable (a read-only inbox): never handed out twice.
    std::set<std::filesystem::path> m_taken;
};

}
