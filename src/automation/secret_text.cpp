#include "automation/secret_text.h"

#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

constexpr std::wstring_view SecretWords[] = {L"password", L"key", L"token", L"secret", L"парол", L"ключ", L"токен"};

} // namespace

bool MentionsSecret(std::wstring_view text)
{
    const std::wstring lower = LowerCase(text);
    return std::ranges::any_of(SecretWords, [&](std::wstring_view word) { return Contains(lower, word); });
}

std::wstring_view LoggedValue(std::wstring_view name, std::wstring_view value)
{
    return !value.empty() && MentionsSecret(name) ? ValueMask : value;
}

} // namespace tovex
