// The two lines that a member of the main driver object leaves in the log: its name, then its value.
#pragma once

#include "automation/secret_text.h"
#include "foundation/logger.h"
#include "platform/com.h"
#include "typelib/catalogue.h"

namespace tovex
{

struct TDriverState;

class MemberLog
{
public:
    enum class Direction
    {
        Out, // a getter, or a method with a result
        In,
    };

    // Writes the name line.
    MemberLog(const TLogger& logger, const MemberInfo& member, Direction direction)
        : FLogger(logger), FMember(member), FDirection(direction)
    {
        if (TLogger::Enabled())
            WriteName();
    }

    // The value as it crossed the interface.
    template <class Com>
    void WriteValue(const TDriverState& state, const Com& value) const
    {
        if (TLogger::Enabled())
            WriteText(state, Text(value));
    }

private:
    std::wstring Name() const;
    void WriteName() const;
    void WriteText(const TDriverState& state, std::wstring_view text) const;

    std::wstring Text(LONG value) const;
    std::wstring Text(ULONG value) const;
    std::wstring Text(VARIANT_BOOL value) const;
    std::wstring Text(CY value) const;
    std::wstring Text(double value) const;
    std::wstring Text(BSTR value) const;
    std::wstring Text(VARIANT value) const;

    const TLogger& FLogger;
    const MemberInfo& FMember;
    Direction FDirection;
};

} // namespace tovex
