#include "engine/operations/fn_tags.h"

#include "engine/arguments.h"
#include "engine/operations/barcode_blocks.h"
#include "engine/operations/tables.h"
#include "engine/property_views.h"
#include "fiscaldata/tag_dictionary.h"
#include "fiscaldata/tlv_builder.h"
#include "foundation/device_family.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

using enum TTagType;

// Beyond these the TLV and the rest of the command no longer fit a frame of protocol 1.
constexpr std::size_t LongestDocumentTLV = 247;
constexpr std::size_t LongestOperationTLV = 249;

// A requisite that some devices refuse with "invalid parameters" and may go without.
constexpr int OptionalRequisiteTag = 1119;

// The STLV being built, which stays after it is sent until the next one is begun.
struct StlvTag
{
    TTagNode Root;
    bool Started = false;
};

bool UsesProtocol1(const TFiscalPrinter& printer)
{
    return printer.ConnectionParams.ProtocolType != ProtocolTypes::Numbered;
}

TTagType GetTagType(const TDriverState& state)
{
    return static_cast<TTagType>(CheckIntProp(state.TagType, 0, static_cast<int>(ttFVLND), L"TagType"));
}

TTagNode& GetStructure(TFiscalPrinter& printer)
{
    TTagNode* node = printer.TagID < 0 ? nullptr : printer.Owned<StlvTag>().Root.NodeByTagID(printer.TagID);
    if (!node || node->TagType != ttSTLV)
        InvalidProp(L"TagID");
    return *node;
}

// Gives the node the value of the TagValue property that its type takes.
void FillValue(TTagNode& node, const TDriverState& state)
{
    switch (node.TagType)
    {
    case ttByte:
    case ttUint16:
    case ttUInt32:
        node.IntValue = state.TagValueInt;
        break;
    case ttVLN:
        if (state.TagValueVLNRefused)
            InvalidProp(L"TagValueVLN");
        [[fallthrough]];
    case ttBitMask:
    case ttByteArray:
        node.BinValue = state.TagValueBin;
        node.ValueLength = state.TagValueLength;
        break;
    case ttFVLN:
        node.FVLNValue = state.TagValueFVLN;
        node.ValueLength = state.TagValueLength;
        break;
    case ttUnixTime:
        node.DateTimeValue = state.TagValueDateTime;
        break;
    case ttString:
    case ttStringNotFixed:
        node.StrValue = state.TagValueStr;
        break;
    case ttFVLND:
        node.FVLNDValue = state.TagValueFVLND;
        node.ValueLength = state.TagValueLength;
        break;
    case ttSTLV:
        break;
    }
}

} // namespace

int FNSendTLV(TFiscalPrinter& printer)
{
    if (printer.TLVData.size() > LongestDocumentTLV && UsesProtocol1(printer))
    {
        if (const int result = LoadBarcodeData(printer, BlockTypes::FiscalData, printer.TLVData); result != 0)
            return result;
        return printer.Send(Cmd::FNSendTLVFromBuffer);
    }
    return printer.Send(printer.Command(Cmd::FNSendTLV).Payload(printer.TLVData, L"TLVData"));
}

int FNSendTLVOperation(TFiscalPrinter& printer)
{
    if (printer.TLVData.size() > LongestOperationTLV && UsesProtocol1(printer))
        return printer.SetResult(DriverCode::TlvTooLong);
    return printer.Send(printer.Command(Cmd::FNSendTLVOperation).Payload(printer.TLVData, L"TLVData"));
}

int FNGetTagDescription(TFiscalPrinter& printer)
{
    printer.ClearResult();
    const TTagInfo* info = FindTagInfo(printer.TagNumber);
    if (!info)
        return printer.SetResult(DriverCode::UnknownTag);
    printer.TagType = static_cast<int>(info->TagType);
    printer.TagDescription = info->Description();
    printer.TagValueLength = info->TagLen;
    return 0;
}

int GetTagAsTLV(TFiscalPrinter& printer)
{
    if (printer.TagType == static_cast<int>(ttString) && printer.TagValueStr.empty())
    {
        printer.Logger().Error(L"Tag value string is empty");
        InvalidProp(L"TagValueStr");
    }
    {
        // An unknown tag is no failure: the host has described it.
        const ScopedValue hostsType(printer.TagType);
        FNGetTagDescription(printer);
    }
    printer.ClearResult();

    const TTagType type = GetTagType(printer);
    if (type == ttStringNotFixed)
        InvalidProp(L"TagType");
    if (type == ttSTLV)
    {
        StlvTag& stlv = printer.Owned<StlvTag>();
        stlv.Started = false;
        printer.TLVData = stlv.Root.GetTLV();
        return 0;
    }
    TTagNode tag(printer.TagNumber, type);
    FillValue(tag, printer);
    printer.TLVData = tag.GetTLV();
    return 0;
}

int FNCustomSendTag(TFiscalPrinter& printer, bool operation)
{
    if (const int result = GetTagAsTLV(printer); result != 0)
        return result;
    return operation ? FNSendTLVOperation(printer) : FNSendTLV(printer);
}

int FNSendTag(TFiscalPrinter& printer)
{
    const int result = FNCustomSendTag(printer, false);
    if (printer.TagNumber == OptionalRequisiteTag && result == DeviceCode::InvalidParameters)
        return printer.ClearResult();
    return result;
}

int FNSendTagOperation(TFiscalPrinter& printer)
{
    return FNCustomSendTag(printer, true);
}

int FNBeginSTLVTag(TFiscalPrinter& printer)
{
    StlvTag& stlv = printer.Owned<StlvTag>();
    if (stlv.Started)
    {
        printer.TagID = GetStructure(printer).AddTag(printer.TagNumber, ttSTLV).TagID();
    }
    else
    {
        stlv.Root.Clear();
        stlv.Root.Tag = printer.TagNumber;
        stlv.Root.TagType = ttSTLV;
        printer.TagID = stlv.Root.TagID();
    }
    stlv.Started = true;
    return printer.ClearResult();
}

int FNAddTag(TFiscalPrinter& printer)
{
    if (!printer.Owned<StlvTag>().Started)
        throw Exception(L"Call FNBeginSTLVTag first");
    TTagNode& structure = GetStructure(printer);
    const TTagType type = GetTagType(printer);
    if (type == ttSTLV)
        throw Exception(L"Use FNBeginSTLVTag to add STLV");
    FillValue(structure.AddTag(printer.TagNumber, type), printer);
    return printer.ClearResult();
}

int FNSendSTLVTagCustom(TFiscalPrinter& printer, bool operation)
{
    StlvTag& stlv = printer.Owned<StlvTag>();
    stlv.Started = false;
    printer.TLVData = stlv.Root.GetTLV();
    return operation ? FNSendTLVOperation(printer) : FNSendTLV(printer);
}

int FNSendSTLVTag(TFiscalPrinter& printer)
{
    return FNSendSTLVTagCustom(printer, false);
}

int FNSendSTLVTagOperation(TFiscalPrinter& printer)
{
    return FNSendSTLVTagCustom(printer, true);
}

int ReadPrintUserRequisite(TFiscalPrinter& printer, int& value)
{
    constexpr int RequisiteTable = 17, RequisiteField = 12;
    value = 0;
    if (IsModelType2(printer.ModelID))
        return 0;
    printer.TableNumber = RequisiteTable;
    printer.RowNumber = 1;
    printer.FieldNumber = RequisiteField;
    const ScopedValue password(printer.Password, printer.SysAdminPassword);
    const int result = ReadTable(printer);
    if (result == 0)
        value = Get_ValueOfFieldInteger(printer);
    return result;
}

int FNGetBufferData(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetBufferData);
}

int FNReadBufferDataBlock(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FNReadBufferDataBlock)
                            .Word(printer.DataBlockNumber)
                            .Byte(CheckByteProp(printer.DataLength, L"DataLength")));
}

int FNStartWriteBufferData(TFiscalPrinter& printer)
{
    return printer.Send(
        printer.Command(Cmd::FNStartWriteBufferData).Word(CheckWordProp(printer.DataLength, L"DataLength")));
}

int FNWriteBufferDataBlock(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FNWriteBufferDataBlock)
                            .Word(printer.DataBlockNumber)
                            .Byte(CheckByteProp(printer.DataLength, L"DataLength"))
                            .Payload(printer.DataBlock, L"DataBlock"));
}

} // namespace tovex
