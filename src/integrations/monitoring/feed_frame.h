// The lines of the monitoring feed's Cash Control protocols: ";"-separated fields, a check and CR LF, in code page 866.
#pragma once

#include "platform/bytes.h"
#include "platform/date_time.h"

#include <string>
#include <string_view>
#include <vector>

namespace tovex
{

class TCashControlFrame
{
public:
    void Clear() { FParams.clear(); }

    // Each field is kept as it is written; the frame puts nothing between fields but ";".
    void Add(std::wstring_view text) { FParams.emplace_back(text); }
    void AddInt(int value);
    // Between double quotes, with nothing escaped: servers take the text as it stands.
    void AddStr(std::wstring_view text);
    void AddSumm(double amount);
    void AddQuantity(double quantity);
    void AddDate(DateTime value);

    const std::wstring& GetParam(std::size_t index) const { return FParams.at(index); }
    std::size_t Count() const { return FParams.size(); }

    // The line as the server receives it: the fields, "*", the check, CR LF; in code page 866.
    Bytes Encode() const;
    // Takes the fields of a received line in place of its own. Raises when the check does not match.
    void Decode(ByteView line);

private:
    std::vector<std::wstring> FParams;
};

// Two decimals, and a point whatever the regional settings.
std::wstring AmountToStr(double amount);
// Three decimals.
std::wstring QuantityToStr(double quantity);
// DDMMYYYYhhmmss.
std::wstring DateToCash(DateTime value);

// The exclusive-or of the low bytes of the characters from the 7th on, which skips "#CREP;". The low byte of a
// character's UTF-16 code counts, not its byte on the wire: servers check it so.
std::wstring GetCRC(std::wstring_view text);

} // namespace tovex
