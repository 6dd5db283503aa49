// How the log keeps passwords, keys and tokens out of its lines, wherever a host hands them over.
#pragma once

#include <string_view>

namespace tovex
{

// Stands for a secret that a host has passed or been given.
inline constexpr std::wstring_view ValueMask = L"********";

// Whether a name or a text speaks of a password, a key or a token, in English or in Russian, in any letter case.
bool MentionsSecret(std::wstring_view text);

// The value of a named setting as the log shows it: the mask for a secret's, which an empty value needs not.
std::wstring_view LoggedValue(std::wstring_view name, std::wstring_view value);

} // namespace tovex
