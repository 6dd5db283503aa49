// The codes of a marked item in a receipt package of interface 3.x, and the one of them that a device is given.
#pragma once

#include "foundation/xml.h"
#include "platform/bytes.h"

#include <optional>
#include <string>

namespace tovex
{

// A code that 1C did not give is empty.
struct TGoodCodeData
{
    Bytes NotIdentified;
    Bytes EAN8;
    Bytes EAN13;
    Bytes ITF14;
    Bytes GS1_0;
    Bytes GS1_M;
    Bytes KMK;
    Bytes MI;
    Bytes EGAIS20;
    Bytes EGAIS30;
    Bytes F1;
    Bytes F2;
    Bytes F3;
    Bytes F4;
    Bytes F5;
    Bytes F6;
    Bytes GTIN;
};

struct TItemCodeData
{
    static constexpr int NoMarking = -1;

    int MarkingType = NoMarking;
    std::wstring GTIN; // this and the serial number for a GS1 marking code, the barcode for any other
    std::wstring SerialNumber;
    Bytes Barcode;
};

// Nothing when the sale line has no "GoodCodeData".
std::optional<TGoodCodeData> LoadGoodCodeData(XmlElement line);

// Raises for a GS1 marking code without a product number and a serial number.
TItemCodeData GetItemCodeData(const TGoodCodeData& codes);

} // namespace tovex
