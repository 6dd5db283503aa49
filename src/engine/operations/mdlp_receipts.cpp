#include "engine/operations/mdlp_receipts.h"

#include "engine/operations/fn_receipts.h"
#include "engine/operations/fn_tags.h"
#include "engine/operations/marking.h"
#include "fiscaldata/tag_numbers.h"
#include "fiscaldata/tlv_codec.h"

namespace tovex
{
namespace
{

constexpr std::size_t MdlpReasonLength = 64;

int AddStringTag(TFiscalPrinter& printer, int tag, const std::wstring& value)
{
    printer.TagNumber = tag;
    printer.TagType = static_cast<int>(TTagType::ttString);
    printer.TagValueStr = value;
    return FNAddTag(printer);
}

} // namespace

int FNSendUserAttribute(TFiscalPrinter& printer)
{
    printer.TagNumber = FfdTag::UserAttribute;
    if (const int result = FNBeginSTLVTag(printer))
        return result;
    if (const int result = AddStringTag(printer, FfdTag::UserAttributeName, printer.UserAttributeName))
        return result;
    if (const int result = AddStringTag(printer, FfdTag::UserAttributeValue, printer.UserAttributeValue))
        return result;
    return FNSendSTLVTag(printer);
}

int FNOperationMdlp(TFiscalPrinter& printer)
{
    if (const int result = FNOperation(printer))
        return result;
    printer.TagNumber = FfdTag::AdditionalItemAttribute;
    printer.TagType = static_cast<int>(TTagType::ttString);
    printer.TagValueStr = printer.UserAttributeValue.substr(0, MdlpReasonLength);
    if (const int result = FNSendTagOperation(printer))
        return result;
    return FNSendItemBarcode(printer);
}

int FNCloseCheckMdlp(TFiscalPrinter& printer)
{
    if (const int result = FNSendUserAttribute(printer))
        return result;
    return FNCloseCheckEx(printer);
}

} // namespace tovex
