/*
 * Converts between an agent's body file and the typed request that is edited before sending.
 * Reading is strict: a wrong type, a missing required member or too few messages throws, and no
 * partly filled body is returned. Writing emits every field, so an optional member missing from
 * the file goes out with its default value. Members the type doesn't know are dropped on the way
 * through.
 */
#include "Scripts/Tools/CloudService/AI/MistralRequestBody.h"

#include "Platform/Json/JsonParse.h"

#include <stdexcept>

namespace Corvane::Scripts::Tools::CloudService::AI {

namespace {

using Json = nlohmann::ordered_json;

// Being noreturn, it ends the path at each call, so the code after a failed check can use the
// pointers without testing them again.
[[noreturn]] void Refuse(const std::string& why) { throw std::runtime_error("the agent body file is not a Mistral request body: " + why); }

// The member when present and not null; a member of another kind refuses the file.
template<typename Check>
const Json* Member(const Json& object, const char* name, Check isKind)
{
    // Absent and null are treated alike, so "temperature": null keeps the default. The returned
    // pointer refers into the parsed object and is valid only while that object lives.
    auto found = object.find(name);
    if (found == object.end() || found->is_null())
        return nullptr;
    if (!isKind(*found))
        Refuse(std::string("\"") + name + "\" has the wrong type");
    return &*found;
}

}

MistralRequestBody MistralRequestBody::FromJsonText(const std::string& text)
{
    auto json = Platform::JsonParse::TryParseObject(text, "Mistral agent body");
    if (!json)
        Refuse("not a JSON object");
    MistralRequestBody body;
    const Json* model = Member(*json, "model", [](const Json& v) { return v.is_string(); });
    const Json* messages = Member(*json, "messages", [](const Json& v) { return v.is_array(); });
    if (!model || !messages)
        Refuse("\"model\" and \"messages\" are required");
    body.model = model->get<std::string>();
    for (const Json& message : *messages) {
        // The order of these tests matters: presence is checked before the const lookup, which is
        // undefined for an absent key, and the type before the text is taken.
        if (!message.is_object() || !message.contains("role") || !message["role"].is_string() || !message.contains("content")
            || !message["content"].is_string())
            Refuse("every message needs a text \"role\" and \"content\"");
        body.messages.push_back({ message["role"].get<std::string>(), message["content"].get<std::string>() });
    }
    // kTextMessage is an index, so with its value of 1 a single message is refused and two are
    // enough.
    if (body.messages.size() <= kTextMessage)
        Refuse("it needs at least two messages");
    // Any JSON number will do for the sampling values, so both 1 and 0.7 are accepted.
    auto number = [](const Json& v) { return v.is_number(); };
    if (const Json* value = Member(*json, "temperature", number))
        body.temperature = value->get<double>();
    if (const Json* value = Member(*json, "top_p", number))
        body.top_p = value->get<double>();
    // Stricter than the check above: 256 passes, but 256.0 is a floating-point value in JSON and
    // is refused.
    auto integer = [](const Json& v) { return v.is_number_integer(); };
    if (const Json* value = Member(*json, "max_tokens", integer))
        body.max_tokens = value->get<int>();
    auto boolean = [](const Json& v) { return v.is_boolean(); };
    if (const Json* value = Member(*json, "stream", boolean))
        body.stream = value->get<bool>();
    if (const Json* value = Member(*json, "safe_prompt", boolean))
        body.safe_prompt = value->get<bool>();
    if (const Json* value = Member(*json, "random_seed", integer))
        body.random_seed = value->get<int>();
    return body;
}

std::string MistralRequestBody::ToJsonText() const
{
    Json json = Json::object();
    // The ordered JSON type writes members in the order they are first assigned, so moving these
    // lines changes the text that is sent.
    json["model"] = model;
    json["messages"] = Json::array();
    for (const Messages& message : messages)
        json["messages"].push_back({ { "role", message.role }, { "content", message.content } });
    json["temperature"] = temperature;
    json["top_p"] = top_p;
    json["max_tokens"] = max_tokens;
    json["stream"] = stream;
    json["safe_prompt"] = safe_prompt;
    // Both branches are wrapped in Json to give the conditional one common type.
    json["random_seed"] = random_seed ? Json(*random_seed) : Json(nullptr);
    // Text that is not valid UTF-8 is sent with replacement characters rather than refused.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}
