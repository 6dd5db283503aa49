// The arguments and results of printing text, graphics and barcodes.
#pragma once

#include "platform/bytes.h"

#include <cstdint>
#include <string>

namespace tovex::state
{

struct TextPrinting
{
    std::wstring StringForPrinting;
    std::wstring DocumentName;
    int StringQuantity = 0;
    int FontType = 0;
    bool CutType = false;
    int RunningPeriod = 0;
    int TestNumber = 0;

    bool UseReceiptRibbon = false;
    bool UseJournalRibbon = false;
    bool UseSlipDocument = false;
    bool UseSlipCheck = false;
    bool CarryStrings = false;
    bool DelayedPrint = false;
};

struct Graphics
{
    Bytes LineData;
    int LineNumber = 0;
    int LineLength = 0;
    int FirstLineNumber = 0;
    int LastLineNumber = 0;
    int HorizScale = 0;
    int VertScale = 0;
    int GraphBufferType = 0;

    std::wstring BarCode;
    int BarcodeFirstLine = 0;
    int HRIPosition = 0;

    int SymbolCode = 0;
    int SymbolWidth = 0;
    int SymbolHeight = 0;
    Bytes BlockData;
    int FileType = 0;
    std::wstring FontHashHex;
};

// In dots, but for the count.
struct FontMetrics
{
    std::uint16_t PrintWidth = 0;
    Byte CharWidth = 0;
    Byte CharHeight = 0;
    Byte FontCount = 0;
};

struct PrintOutput
{
    int FinishDocumentMode = 0;
    int ReceiptOutputType = 0;
    int PrintBufferFormat = 0;
    std::uint16_t PrintBufferLineNumber = 0;
    int AttributeNumber = 0;
    std::wstring AttributeValue;
    int TextBlockNumber = 0;
    std::wstring TextBlock;

    std::wstring FileName;
    bool CenterImage = false;
    bool ShowProgress = false;
    bool LineSwapBytes = false;

    bool JournalEnabled = false;
    int JournalRowNumber = 0;
    std::wstring JournalRow;
};

struct BarcodeOptions
{
    Byte BarcodeType = 0;
    int BarcodeAlignment = 0;
    int BarWidth = 2; // dots per module
    int PrintBarcodeText = 0;
    int BarcodeDataLength = 0;
    int BarcodeStartBlockNumber = 0;
    int BarcodeParameter1 = 0;
    int BarcodeParameter2 = 0;
    int BarcodeParameter3 = 0;
    int BarcodeParameter4 = 0;
    int BarcodeParameter5 = 0;
    int BlockType = 0;
    int BlockNumber = 0;
    std::wstring BlockDataHex;
};

} // namespace tovex::state
