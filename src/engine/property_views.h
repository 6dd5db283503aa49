// Properties that have no field of their own: each shows a field of the state in another form.
#pragma once

#include "engine/driver_state.h"

namespace tovex
{

class TFiscalPrinter;

// Bytes that make no date or time read as zero. A year is kept as one byte counted from 2000, so 1999 reads as 2255.
DateTime Get_FirstSessionDate(const TDriverState& driver);
void Set_FirstSessionDate(TDriverState& driver, DateTime value);
DateTime Get_LastSessionDate(const TDriverState& driver);
void Set_LastSessionDate(TDriverState& driver, DateTime value);
DateTime Get_LastKPKDate(const TDriverState& driver);
DateTime Get_LastKPKTime(const TDriverState& driver);
std::wstring Get_LastKPKDateStr(const TDriverState& driver);
std::wstring Get_LastKPKTimeStr(const TDriverState& driver);
DateTime Get_IBMSessionDateTime(const TDriverState& driver);

// In the user's regional form. A text that is no time raises EConvertError.
std::wstring Get_TimeStr(const TDriverState& driver);
void Set_TimeStr(TDriverState& driver, std::wstring_view value);

// The number with which ValueOfFieldString begins, or 0.
std::int64_t ValueOfFieldInteger64(const TDriverState& driver);
int Get_ValueOfFieldInteger(const TDriverState& driver);
void Set_ValueOfFieldInteger(TDriverState& driver, std::int64_t value);

// 0 for a text that is no 32-bit number.
int Get_INNAsInteger(const TDriverState& driver);
int Get_SerialNumberAsInteger(const TDriverState& driver);

std::wstring Get_FiscalSignAsString(const TDriverState& driver);
std::wstring Get_Summ1AsString(const TDriverState& driver);
std::wstring Get_Summ2AsString(const TDriverState& driver);
std::wstring Get_Summ3AsString(const TDriverState& driver);
std::wstring Get_Summ4AsString(const TDriverState& driver);

// LineData as "1;2;255".
std::wstring Get_LineData2(const TDriverState& driver);
void Set_LineData2(TDriverState& driver, std::wstring_view value);

// Writing keeps the bytes before the first pair that is not hexadecimal.
std::wstring Get_LineDataHex(const TDriverState& driver);
void Set_LineDataHex(TDriverState& driver, std::wstring_view value);
std::wstring Get_BarcodeHex(const TDriverState& driver);
void Set_BarcodeHex(TDriverState& driver, std::wstring_view value);
std::wstring Get_TLVDataHex(const TDriverState& driver);
void Set_TLVDataHex(TDriverState& driver, std::wstring_view value);
std::wstring Get_TagValueBinHex(const TDriverState& driver);
void Set_TagValueBinHex(TDriverState& driver, std::wstring_view value);
void Set_TagValueBin(TDriverState& driver, const Bytes& value);

// Keeps the text and puts its number into TagValueBin. For a text that is no number SetTagValueVLN raises
// EConvertError, while the property write only logs it, and a VLN tag then fails rather than carry the earlier bytes.
void SetTagValueVLN(TDriverState& driver, std::wstring_view value);
void Set_TagValueVLN(TDriverState& driver, std::wstring_view value);

// One byte for each line of a slip document. A shorter value leaves the remaining lines as they are.
Bytes Get_SlipStringIntervals(const TDriverState& driver);
void Set_SlipStringIntervals(TDriverState& driver, const Bytes& value);

// Both commands came with version 1.2 of the protocol.
bool Get_CapGetShortECRStatus(const TFiscalPrinter& printer);
bool Get_CapOpenCheck(const TFiscalPrinter& printer);

} // namespace tovex
