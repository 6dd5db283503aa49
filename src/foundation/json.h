// Reading and writing JSON. Members keep their order, names are UTF-8, and wide texts convert both ways:
// json["name"] = text, and json.get<std::wstring>().
#pragma once

#include "platform/code_page.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace tovex
{

using Json = nlohmann::ordered_json;

// Without this the library would take a wide text for an array of numbers.
struct WideTextSerializer
{
    static void to_json(Json& json, std::wstring_view text) { json = ToUtf8(text); }
    static void from_json(const Json& json, std::wstring& text) { text = FromUtf8(json.get_ref<const std::string&>()); }
};

} // namespace tovex

template <class Text>
requires std::convertible_to<const Text&, std::wstring_view> &&
    (!std::is_null_pointer_v<Text>)struct nlohmann::adl_serializer<Text> : tovex::WideTextSerializer
{
};

namespace tovex
{

// Nothing for a text that is not JSON, or that nests deep enough to endanger the stack.
std::optional<Json> TryParseJson(std::wstring_view text);
std::optional<Json> TryParseJson(std::string_view utf8);

// On one line unless an indent is given.
std::wstring JsonToText(const Json& json, int indent = -1);
std::string JsonToUtf8(const Json& json, int indent = -1);

// Null when the value is no object, or its member is missing or null.
const Json* FindMember(const Json& object, std::string_view name);

// A string as it is, and any other value as JSON text; nothing where FindMember finds none.
std::optional<std::wstring> MemberText(const Json& object, std::string_view name);

// These add the member only when the text is not empty, and return the object.
Json& AddStr(Json& object, std::string_view name, std::wstring_view value);
// As an array of the one text.
Json& AddStrAsList(Json& object, std::string_view name, std::wstring_view value);

} // namespace tovex
