/*
 * Turns JSON files dropped into a folder into push messages. TakeMessages lists and sorts the
 * candidates, then passes each through ReadSmallFile and Parse; a file that gives a message is
 * deleted, another is renamed. When that deletion or renaming fails, the path goes into m_taken,
 * which later listings skip for as long as this object lives.
 */
#include "Scripts/Tools/Notification/InboxMessageSource.h"

#include "Engine/Core/Debug.h"
#include "Platform/Json/JsonParse.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace Corvane::Scripts::Tools::Notification {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadSmallFile(const fs::path& file)
{
    std::error_code error;
    // The size is tested before reading, so a huge file is not loaded. Exactly 65536 bytes still
    // passes.
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > InboxMessageSource::kMaxFileBytes || error)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string TextMember(const nlohmann::ordered_json& object, const char* name)
{
    auto member = object.find(name);
    return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

std::optional<PushMessage> Parse(const std::string& text)
{
    // Only text that does not parse as an object is refused; an object with neither member gives
    // an empty message.
    auto json = Platform::JsonParse::TryParseObject(text);
    if (!json)
        return std::nullopt;
    PushMessage message;
    if (auto notification = json->find("notification"); notification != json->end() && notification->is_object()) {
        message.title = TextMember(*notification, "title");
        message.body = TextMember(*notification, "body");
    }
    if (auto data = json->find("data"); data != json->end() && data->is_object())
        for (const auto& [key, value] : data->items())
            if (value.is_string())
                message.data[key] = value.get<std::string>();
    return message;
}

}

InboxMessageSource::InboxMessageSource(fs::path folder)
    : m_folder(std::move(folder))
{
    // Errors are dropped here: if the folder cannot be made, the listing in TakeMessages simply
    // finds nothing.
    std::error_code error;
    fs::create_directories(m_folder, error);
    fs::permissions(m_folder, fs::perms::owner_all, error);
}

std::vector<PushMessage> InboxMessageSource::TakeMessages()
{
    // Paths are collected before any file is removed or renamed, so the folder does not change
    // under the iterator.
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json" && !m_taken.contains(it->path()))
            files.push_back(it->path());
    // Names compare as text, so "10.json" comes before "9.json"; senders need zero-padded names to
    // keep their order.
    std::sort(files.begin(), files.end());

    std::vector<PushMessage> messages;
    for (const fs::path& file : files) {
        const auto text = ReadSmallFile(file);
        const auto message = text ? Parse(*text) : std::nullopt;
        std::error_code moved;
        if (!message) {
            Engine::Debug::LogWarning("Push inbox: {0} is not a readable message of at most {1} bytes; kept as {0}.rejected",
                file.filename().string(), kMaxFileBytes);
            // "a.json" becomes "a.json.rejected", whose extension is no longer ".json", so the
            // next listing passes over it.
            fs::rename(file, fs::path(file.string() + ".rejected"), moved);
        } else {
            messages.push_back(*message);
            fs::remove(file, moved);
        }
        if (moved) {
            Engine::Debug::LogError("Push inbox: {0} could not be moved out of the inbox: {1}", file.filename().string(), moved.message());
            m_taken.insert(file);
        }
    }
    return messages;
}

}
