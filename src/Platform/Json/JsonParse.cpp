/*
 * Turns the parser's event calls into a JSON value. The builder keeps a stack of open containers;
 * its top says where the next value goes, and an event that returns false stops the parse.
 * TryParse then asks the builder whether depth was the reason, since sax_parse reports just
 * success or failure. TryParseObject adds a check of the outermost value's type.
 */
#include "Platform/Json/JsonParse.h"

#include "Platform/Log/LogSink.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform {

namespace {

using Json = nlohmann::ordered_json;

// Builds the value from the parser's events, refusing a container that would open below kMaxDepth. ordered_json's
// own builder looks each new member up by a linear search, which makes an object of many members quadratic; here
// each open object keeps a hashed index of its members instead.
class DepthLimitedBuilder {
public:
    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(Json(value)); }
    bool string(Json::string_t& value) { return Add(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& name)
    {
        // The name waits in the object's frame until its value arrives and Place uses it. A key
        // event comes only inside an object, so the stack is not empty.
        m_open.back().key = std::move(name);
        return true;
    }

    // Returning false ends the parse without an exception, and sax_parse reports failure.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool TooDeep() const { return m_tooDeep; }
    Json TakeResult() { return std::move(m_root); }

private:
    // `value` points at the container inside the tree under m_root. `members` maps a name to its
    // position in the object and stays empty for an array.
    struct Frame {
        Json* value = nullptr;
        std::string key;
        std::unordered_map<std::string, std::size_t> members;
    };

    bool Open(Json container)
    {
        // Checked before the new frame is added: the 64th nested container finds 63 open and is
        // accepted, the 65th finds 64 and stops the parse.
        if (m_open.size() >= JsonParse::kMaxDepth) {
            m_tooDeep = true;
            return false;
        }
        // The container goes into its parent while still empty and is then filled through this
        // pointer.
        Json* placed = Place(std::move(container));
        m_open.push_back(Frame { placed, {}, {} });
        return true;
    }

    bool Close()
    {
        m_open.pop_back();
        return true;
    }

    bool Add(Json value)
    {
        Place(std::move(value));
        return true;
    }

    // Only the innermost open container grows, so the pointers the frames hold stay valid.
    Json* Place(Json value)
    {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Frame& top = m_open.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(value));
            return &top.value->back();
        }
        // ordered_json's object type derives from a vector of name and value pairs. Reaching that
        // vector allows access by position and appending without the linear search.
        auto& members = static_cast<Json::object_t::Container&>(top.value->get_ref<Json::object_t&>());
        // The position offered is the one the new member will get. For {"a":1,"b":2,"a":3} the
        // index holds a at 0 and b at 1; the second "a" finds 0 and overwrites it, giving a 3, b
        // 2. The index copies the name, so it can still be moved into the object below.
        auto [found, added] = top.members.try_emplace(top.key, members.size());
        if (!added) {
            members[found->second].second = std::move(value);
            return &members[found->second].second;
        }
        members.emplace_back(std::move(top.key), std::move(value));
        return &members.back().second;
    }

    Json m_root;
    std::vector<Frame> m_open;
    bool m_tooDeep = false;
};

}

std::optional<Json> JsonParse::TryParse(std::string_view text, std::string_view what)
{
    DepthLimitedBuilder builder;
    if (Json::sax_parse(text.begin(), text.end(), &builder))
        return builder.TakeResult();
    if (builder.TooDeep())
        LogSink::Write(LogLevel::Error, std::string(what) + " refused: nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return std::nullopt;
}

std::optional<Json> JsonParse::TryParseObject(std::string_view text, std::string_view what)
{
    auto value = TryParse(text, what);
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

}
