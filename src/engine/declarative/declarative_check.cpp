#include "engine/declarative/declarative_check.h"

#include "engine/arguments.h"
#include "engine/models/printer_model.h"
#include "engine/operations/fn_receipts.h"
#include "engine/operations/fn_status.h"
#include "engine/operations/fn_tags.h"
#include "engine/operations/marking.h"
#include "engine/operations/receipts.h"
#include "engine/operations/session_opening.h"
#include "engine/operations/status.h"
#include "engine/operations/tables.h"
#include "engine/operations/waiting.h"
#include "engine/property_views.h"
#include "fiscaldata/tlv_codec.h"
#include "foundation/byte_text.h"
#include "platform/base64.h"
#include "platform/format.h"
#include "platform/scope.h"
#include "platform/text.h"

#include <cmath>

namespace tovex
{
namespace
{

constexpr int DeclarativeError = -100;

constexpr int SessionClosedMode = 4;
constexpr int DocumentOpenMode = 8;

// The fields of the fiscal-storage table that the answer repeats.
enum StorageField
{
    SerialNumberField = 1,
    INNField = 2,
    RNMField = 3,
    FSSerialNumberField = 4,
    OFDINNField = 12,
    TaxOfficeURLField = 13,
};

// Table numbers of the one model for which a document names them; others have them elsewhere.
constexpr int FiscalStorageTable = 18;
constexpr int OFDTable = 19;

constexpr auto ttByte = static_cast<int>(TTagType::ttByte);
constexpr auto ttVLN = static_cast<int>(TTagType::ttVLN);
constexpr auto ttUnixTime = static_cast<int>(TTagType::ttUnixTime);
constexpr auto ttString = static_cast<int>(TTagType::ttString);

struct OperationType
{
    std::wstring_view Name;
    int OpenCheckType; // for OpenCheck
    int CheckType;     // for FNOperation
};

constexpr OperationType OperationTypes[] = {
    {L"in", 0, 1},
    {L"in_return", 2, 2},
    {L"out", 1, 3},
    {L"out_return", 3, 4},
};

const OperationType& FindOperationType(std::wstring_view name)
{
    for (const OperationType& type : OperationTypes)
        if (type.Name == name)
            return type;
    throw Exception(L"unknown operation_type value");
}

// The document's VAT types 1 to 6 and the device's tax numbers.
int VatTypeToDrv(int vatType)
{
    constexpr int Taxes[] = {1, 2, 5, 6, 3, 4};
    return vatType >= 1 && vatType <= 6 ? Taxes[vatType - 1] : 0;
}

// Whether a sum comes to at least a kopeck.
bool HasKopecks(double value)
{
    return std::trunc(value * 100) > 0;
}

Currency Amount(const std::optional<double>& value)
{
    return value ? CheckedCurrency(*value) : Currency();
}

std::wstring IsoDateTime(DateTime value)
{
    const DateTimeFields f = value.Fields();
    return Format(L"%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ", f.Year, f.Month, f.Day, f.Hour, f.Minute, f.Second,
                  f.Millisecond);
}

} // namespace

int RenderDeclarativeDocument(TFiscalPrinter& printer)
{
    printer.ClearResult();
    std::wstring error;
    const int code = TDeclarativeCheck(printer).Render(printer.DeclarativeInput, printer.DeclarativeOutput, error);
    if (code != 0)
        printer.SetResult(code, error);
    return code;
}

Json TDeclarativeAnswer::ToJSON() const
{
    Json answer = Json::object();
    if (error_code != 0)
    {
        answer["status"] = "error";
        answer["error"] = {{"code", error_code}, {"description", ToUtf8(error_description)}};
        return answer;
    }
    answer["status"] = "done";
    Json& result = answer["result"];
    result["number"] = document_number;
    result["fp"] = fp;
    result["datetime"] = IsoDateTime(document_datetime);
    result["change"] = change;
    result["session_number"] = session_number;
    result["check_number_in_session"] = check_number_in_session;
    result["serial_number"] = serial_number;
    result["inn"] = inn;
    result["rnm"] = rnm;
    result["fs_serial_number"] = fs_serial_number;
    result["ofd_inn"] = ofd_inn;
    result["tax_office_url"] = tax_office_url;
    return answer;
}

void TDeclarativeDocument::Check(int code) const
{
    if (code != 0)
        throw EDriverError(code, FDriver.ResultCodeDescription);
}

void TDeclarativeDocument::TextTag(int tag, std::wstring_view text)
{
    FDriver.TagNumber = tag;
    FDriver.TagType = ttString;
    FDriver.TagValueStr = text;
}

void TDeclarativeDocument::NumberTag(int tag, std::int64_t value, int tagType)
{
    FDriver.TagNumber = tag;
    FDriver.TagType = tagType;
    FDriver.TagValueInt = static_cast<int>(value);
}

void TDeclarativeDocument::AddTag(int tag, const std::wstring& text)
{
    TextTag(tag, text);
    Check(FNAddTag(FDriver));
}

void TDeclarativeDocument::AddTag(int tag, std::int64_t value, int tagType)
{
    NumberTag(tag, value, tagType);
    Check(FNAddTag(FDriver));
}

void TDeclarativeDocument::AddTag(int tag, DateTime value)
{
    FDriver.TagNumber = tag;
    FDriver.TagType = ttUnixTime;
    FDriver.TagValueDateTime = value;
    Check(FNAddTag(FDriver));
}

void TDeclarativeDocument::SendTag(int tag, const std::wstring& text)
{
    TextTag(tag, text);
    Check(FNSendTag(FDriver));
}

void TDeclarativeDocument::SendTag(int tag, std::int64_t value, int tagType)
{
    NumberTag(tag, value, tagType);
    Check(FNSendTag(FDriver));
}

void TDeclarativeDocument::SendTagOperation(int tag, const std::wstring& text)
{
    TextTag(tag, text);
    Check(FNSendTagOperation(FDriver));
}

void TDeclarativeDocument::SendTagOperation(int tag, std::int64_t value, int tagType)
{
    NumberTag(tag, value, tagType);
    Check(FNSendTagOperation(FDriver));
}

void TDeclarativeDocument::AddTag(int tag, const std::optional<TStringArrayRec>& texts)
{
    if (texts)
        for (const std::wstring& text : *texts)
            AddTag(tag, text);
}

void TDeclarativeDocument::SendTag(int tag, const std::optional<TStringArrayRec>& texts)
{
    if (texts)
        for (const std::wstring& text : *texts)
            SendTag(tag, text);
}

void TDeclarativeDocument::BeginSTLV(int tag)
{
    FDriver.TagNumber = tag;
    Check(FNBeginSTLVTag(FDriver));
}

void TDeclarativeDocument::SendSTLV()
{
    Check(FNSendSTLVTag(FDriver));
}

void TDeclarativeDocument::SendSTLVOperation()
{
    Check(FNSendSTLVTagOperation(FDriver));
}

int TDeclarativeDocument::CorrectTableNumber(int table)
{
    if (table == FiscalStorageTable)
        return FDriver.GetPrinterModel().GetFSTableNumber();
    if (table == OFDTable)
        return FDriver.GetPrinterModel().GetOFDTableNumber();
    return table;
}

std::wstring TDeclarativeDocument::ReadTableStr(int table, int row, int field)
{
    FDriver.TableNumber = CorrectTableNumber(table);
    FDriver.RowNumber = row;
    FDriver.FieldNumber = field;
    Check(ReadTable(FDriver));
    return FDriver.ValueOfFieldString;
}

void TDeclarativeDocument::WriteTableInt(int table, int row, int field, std::int64_t value)
{
    FDriver.TableNumber = CorrectTableNumber(table);
    FDriver.RowNumber = row;
    FDriver.FieldNumber = field;
    Set_ValueOfFieldInteger(FDriver, value);
    Check(WriteTable(FDriver));
}

void TDeclarativeDocument::EnablePrint(bool enable)
{
    if (FDriver.GetPrinterModel().GetCapBrunvel())
        WriteTableInt(1, 1, 48, enable ? 0 : 1);
    else
        WriteTableInt(17, 1, 7, enable ? 0 : 2);
}

void TDeclarativeDocument::SendMarkingCode(ByteView code, bool osuSign)
{
    constexpr std::size_t ShortestMarkingCode = 8;
    constexpr int MarkingCodeTag = 1300;
    if (code.empty())
        return;
    if (code.size() >= ShortestMarkingCode)
    {
        Set_BarcodeHex(FDriver, StrToHex(code));
        FDriver.MCOSUSign = osuSign;
        Check(FNSendItemBarcode(FDriver));
    }
    else
        SendTagOperation(MarkingCodeTag, FromAnsi(code));
}

int TDeclarativeCheck::Render(std::wstring_view input, std::wstring& output, std::wstring& error)
{
    const auto logger = TFiscalPrinter::Logger();
    logger.Debug(L"TDeclarativeCheck.Render");
    logger.Debug(input);
    TDeclarativeAnswer answer;
    // Whether the step that failed ran under the administrator's password, which the cancel then carries too.
    bool underAdminPassword = false;
    try
    {
        const std::optional<Json> document = TryParseJson(input);
        if (!document)
            throw Exception(L"Json parse error");
        const TCheckParamsRec receipt = TCheckParamsRec::Load(*document);
        logger.Debug(L"TDeclarativeCheck Parsed:");
        logger.Debug(receipt.ToString());
        {
            const ScopedValue password(FDriver.Password, FDriver.SysAdminPassword);
            underAdminPassword = true;
            Check(GetECRStatus(FDriver));
            if (FDriver.ECRMode == SessionClosedMode)
                Check(OpenSession(FDriver));
            else if (FDriver.ECRMode == DocumentOpenMode)
                Check(SysAdminCancelCheck(FDriver));

            answer.serial_number = Trim(ReadTableStr(FiscalStorageTable, 1, SerialNumberField));
            answer.inn = Trim(ReadTableStr(FiscalStorageTable, 1, INNField));
            answer.rnm = Trim(ReadTableStr(FiscalStorageTable, 1, RNMField));
            answer.fs_serial_number = Trim(ReadTableStr(FiscalStorageTable, 1, FSSerialNumberField));
            answer.ofd_inn = Trim(ReadTableStr(FiscalStorageTable, 1, OFDINNField));
            answer.tax_office_url = Trim(ReadTableStr(FiscalStorageTable, 1, TaxOfficeURLField));
            doRender(receipt, answer);
            WaitForPrinting(FDriver);
        }
        underAdminPassword = false;
        answer.error_code = 0;
        answer.error_description = FDriver.ResultCodeDescription;
        answer.document_number = FDriver.DocumentNumber;
        answer.fp = Get_FiscalSignAsString(FDriver);
        answer.change = FDriver.Change.ToDouble();
        FNFindDocument(FDriver);
        answer.document_datetime = FDriver.Date.DateOnly().At(FDriver.Time);
        FNGetCurrentSessionParams(FDriver);
        answer.session_number = FDriver.SessionNumber;
        answer.check_number_in_session = FDriver.ReceiptNumber;
        output = JsonToText(answer.ToJSON());
        logger.Debug(L"TDeclarativeCheck.Render Answer:");
        logger.Debug(output);
        return 0;
    }
    catch (const std::exception& failure)
    {
        const auto* driverError = dynamic_cast<const EDriverError*>(&failure);
        answer.error_code = driverError ? driverError->ErrorCode() : DeclarativeError;
        answer.error_description = MessageOf(failure);
        output = JsonToText(answer.ToJSON());
        error = answer.error_description;
        logger.Error(L"TDeclarativeCheck.Render Error:");
        logger.Debug(output);
        logger.Debug(L"Cancel check due error");
        // A receipt opened under the administrator's password is one that a cashier's cannot cancel; before the
        // document was read, nothing ran under it.
        const ScopedValue password(FDriver.Password, underAdminPassword ? FDriver.SysAdminPassword : FDriver.Password);
        SysAdminCancelCheck(FDriver);
        return answer.error_code;
    }
}

void TDeclarativeCheck::doRender(const TCheckParamsRec& receipt, TDeclarativeAnswer&)
{
    if (receipt.meta && receipt.meta->print_document)
        EnablePrint(*receipt.meta->print_document == 1);

    const OperationType& operation = FindOperationType(receipt.operation_type);
    FDriver.CheckType = operation.OpenCheckType;
    Check(OpenCheck(FDriver));

    SendTag(1021, receipt.cashier);
    SendTag(1203, receipt.cashier_inn);
    SendTag(1009, receipt.calculation_address);
    SendTag(1187, receipt.calculation_place);
    SendTag(1008, receipt.contact);
    SendTag(1117, receipt.sender_email);
    SendTag(1057, receipt.agent_type, ttByte);
    SendTag(1075, receipt.payment_transfer_operator_phones);
    SendTag(1044, receipt.payment_agent_operation);
    SendTag(1073, receipt.payment_agent_phones);
    SendTag(1074, receipt.payment_receiving_operator_phones);
    SendTag(1026, receipt.payment_operator_name);
    SendTag(1005, receipt.payment_operator_address);
    SendTag(1016, receipt.payment_operator_inn);
    SendTag(1171, receipt.supplier_phones);
    SendTag(1192, receipt.additional_property);
    SendTag(1036, receipt.automate_number);

    if (const auto& customer = receipt.customer)
    {
        BeginSTLV(1256);
        AddTag(1227, customer->name);
        AddTag(1228, customer->inn);
        AddTag(1243, customer->birthdate);
        AddTag(1244, customer->citizenship);
        AddTag(1245, customer->doc_type);
        AddTag(1246, customer->doc_data);
        AddTag(1254, customer->address);
        SendSTLV();
    }
    if (const auto& property = receipt.operation_property)
    {
        BeginSTLV(1270);
        AddTag(1273, property->datetime);
        AddTag(1271, property->id, ttByte);
        AddTag(1272, property->value);
        SendSTLV();
    }
    if (const auto& property = receipt.additional_user_property)
    {
        BeginSTLV(1084);
        AddTag(1085, property->name);
        AddTag(1086, property->value);
        SendSTLV();
    }
    if (const auto& property = receipt.industry_property)
    {
        BeginSTLV(1261);
        AddTag(1262, property->id);
        AddTag(1263, property->based_doc_date);
        AddTag(1264, property->based_doc_number);
        AddTag(1265, property->value);
        SendSTLV();
    }

    const bool tagsFirst = FDriver.GetPrinterModel().GetCapBrunvel();
    for (const TCheckItemRec& item : receipt.items)
    {
        if (tagsFirst)
            SendItemTags(item);
        FDriver.CheckType = operation.CheckType;
        FDriver.StringForPrinting = item.name;
        FDriver.Price = CheckedCurrency(item.price);
        FDriver.Quantity = item.quantity;
        FDriver.Tax1 = VatTypeToDrv(item.vat_type);
        FDriver.PaymentTypeSign = item.payment_method_type.value_or(4);
        FDriver.PaymentItemSign = item.payment_attribute_type.value_or(1);
        FDriver.MeasureUnit = item.measurement.value_or(0);
        FDriver.Summ1Enabled = item.total && HasKopecks(*item.total);
        if (item.total)
            FDriver.Summ1 = CheckedCurrency(*item.total);
        FDriver.TaxValueEnabled = item.vat_total && HasKopecks(*item.vat_total);
        if (item.vat_total)
            FDriver.TaxValue = CheckedCurrency(*item.vat_total);
        FDriver.DivisionalQuantity = item.fraction.has_value();
        if (item.fraction)
        {
            FDriver.Numerator = Format(L"%d", item.fraction->numerator);
            FDriver.Denominator = Format(L"%d", item.fraction->denominator);
        }
        if (item.excise)
        {
            // Through money first: the float product of 0.29 and 100 is 28.999...
            FDriver.TagNumber = 1229;
            FDriver.TagType = ttVLN;
            SetTagValueVLN(FDriver, Format(L"%d", CheckedCurrency(*item.excise).Units() / Currency::UnitsPerKopeck));
            Check(FNSendTagOperation(FDriver));
        }
        Check(FNOperation(FDriver));
        if (!tagsFirst)
            SendItemTags(item);
    }

    FDriver.TaxType = receipt.tax_system_type;
    FDriver.StringForPrinting.clear();
    FDriver.RoundingSumm = receipt.rounding.value_or(0);
    for (int number = 1; number <= 20; ++number)
        SummField(FDriver, number) = Currency();
    FDriver.Summ1 = Amount(receipt.total_cash);
    FDriver.Summ2 = Amount(receipt.total_cashless);
    FDriver.Summ14 = Amount(receipt.total_prepay);
    FDriver.Summ15 = Amount(receipt.total_postpay);
    FDriver.Summ16 = Amount(receipt.total_counter_grant);
    // The document names six tax sums of the device's ten.
    for (int number = 1; number <= 10; ++number)
        TaxValueField(FDriver, number) = number <= 6 ? Amount(receipt.vat_sums[number - 1]) : Currency();
    Check(FNCloseCheckEx(FDriver));
}

void TDeclarativeCheck::SendItemTags(const TCheckItemRec& item)
{
    SendTagOperation(1222, item.agent_attribute_types, ttByte);
    SendTagOperation(1226, item.supplier_inn);
    SendTagOperation(1230, item.manufacturer_country_code);
    SendTagOperation(1231, item.customs_declaration_number);
    SendTagOperation(1191, item.additional_attribute);
    SendTagOperation(1197, item.measurement_name);

    if (const auto& agent = item.agent_info)
    {
        BeginSTLV(1223);
        AddTag(1075, agent->payment_transfer_operator_phones);
        AddTag(1044, agent->payment_agent_operation);
        AddTag(1073, agent->payment_agent_phones);
        AddTag(1074, agent->payment_receiving_operator_phones);
        AddTag(1026, agent->payment_operator_name);
        AddTag(1005, agent->payment_operator_address);
        AddTag(1016, agent->payment_operator_inn);
        SendSTLVOperation();
    }
    if (const auto& supplier = item.supplier_info)
    {
        BeginSTLV(1224);
        AddTag(1171, supplier->phones);
        AddTag(1225, supplier->name);
        SendSTLVOperation();
    }
    if (const auto& property = item.industry_property)
    {
        // Each by itself: an item has no structure of them, unlike the receipt.
        SendTagOperation(1262, property->id);
        SendTagOperation(1263, property->based_doc_date);
        SendTagOperation(1264, property->based_doc_number);
        SendTagOperation(1265, property->value);
    }
    if (item.item_code && item.item_code->codes)
        for (const std::wstring& code : *item.item_code->codes)
            SendMarkingCode(DecodeBase64(code), false);
}

} // namespace tovex
