#include "automation/member_log.h"

#include "engine/driver_state.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

bool IsMasked(LogRule rule, const TDriverState& state, std::wstring_view text)
{
    switch (rule)
    {
    case LogRule::Secret:
        return true;
    case LogRule::SecretUnlessEmpty:
        return !text.empty();
    case LogRule::PaymentParameter:
        return !text.empty() && SameText(state.TolMarParamName, L"sbp.Password");
    default:
        return false;
    }
}

} // namespace

std::wstring MemberLog::Name() const
{
    if (FMember.Access == MemberAccess::Method)
        return FMember.LogName;
    return (FDirection == Direction::Out ? L"Get_" : L"Set_") + std::wstring(FMember.LogName);
}

void MemberLog::WriteName() const
{
    if (FMember.Log != LogRule::Nothing)
        FLogger.WriteMethodName(Name());
}

void MemberLog::WriteText(const TDriverState& state, std::wstring_view text) const
{
    if (FMember.Log != LogRule::Nothing && FMember.Log != LogRule::NameOnly)
        FLogger.WriteMethodValue(Name(), IsMasked(FMember.Log, state, text) ? ValueMask : text);
}

std::wstring MemberLog::Text(LONG value) const
{
    const bool isEnumeration = FMember.Type == VT_USERDEFINED;
    if (isEnumeration || (FMember.Log == LogRule::ReadUnsigned && FDirection == Direction::Out))
        return Text(static_cast<ULONG>(value));
    return IntToStr(value);
}

std::wstring MemberLog::Text(ULONG value) const
{
    return IntToStr(value);
}

std::wstring MemberLog::Text(VARIANT_BOOL value) const
{
    return BoolToStr(value != VARIANT_FALSE);
}

std::wstring MemberLog::Text(CY value) const
{
    return Text(Variant(Currency::FromUnits(value.int64)));
}

std::wstring MemberLog::Text(double value) const
{
    if (FMember.Type == VT_DATE)
        return Text(Variant(DateTime::FromDays(value)));
    std::wstring text = FloatToStr(value);
    std::ranges::replace(text, L'.', RegionalDecimalSeparator());
    return text;
}

std::wstring MemberLog::Text(BSTR value) const
{
    return std::wstring(BstrView(value));
}

std::wstring MemberLog::Text(VARIANT value) const
{
    // A date far outside the calendar has no text, which must not fail a call that succeeds with the log off.
    Variant text;
    return SUCCEEDED(VariantChangeType(&text, &value, 0, VT_BSTR)) ? Text(text.bstrVal) : L"?";
}

} // namespace tovex
