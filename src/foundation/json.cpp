#include "foundation/json.h"

namespace tovex
{
namespace
{

// Copying and writing a value recurse, on a stack that belongs to the host.
constexpr int MaxDepth = 64;

bool NestsTooDeep(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size() && depth <= MaxDepth; ++at)
    {
        const char character = text[at];
        if (character == '"')
            inString = !inString;
        else if (inString)
            at += character == '\\' ? 1 : 0;
        else if (character == '[' || character == '{')
            ++depth;
        else if (character == ']' || character == '}')
            --depth;
    }
    return depth > MaxDepth;
}

} // namespace

std::optional<Json> TryParseJson(std::wstring_view text)
{
    return TryParseJson(ToUtf8(text));
}

std::optional<Json> TryParseJson(std::string_view utf8)
{
    if (NestsTooDeep(utf8))
        return std::nullopt;
    Json json = Json::parse(utf8, nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return std::optional<Json>(std::in_place, std::move(json));
}

std::wstring JsonToText(const Json& json, int indent)
{
    return FromUtf8(JsonToUtf8(json, indent));
}

std::string JsonToUtf8(const Json& json, int indent)
{
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

const Json* FindMember(const Json& object, std::string_view name)
{
    const auto member = object.find(std::string(name));
    return member == object.end() || member->is_null() ? nullptr : &*member;
}

std::optional<std::wstring> MemberText(const Json& object, std::string_view name)
{
    const Json* member = FindMember(object, name);
    if (!member)
        return std::nullopt;
    return member->is_string() ? member->get<std::wstring>() : JsonToText(*member);
}

Json& AddStr(Json& object, std::string_view name, std::wstring_view value)
{
    if (!value.empty())
        object[std::string(name)] = value;
    return object;
}

Json& AddStrAsList(Json& object, std::string_view name, std::wstring_view value)
{
    if (!value.empty())
        object[std::string(name)] = Json::array({value});
    return object;
}

} // namespace tovex
