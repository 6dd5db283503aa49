#include "engine/operations/session_opening.h"

#include "engine/models/printer_model.h"
#include "engine/operations/authorization.h"
#include "engine/operations/device_settings.h"
#include "engine/operations/documents.h"
#include "engine/operations/fn_reports.h"
#include "engine/operations/fn_status.h"
#include "engine/operations/model_members.h"
#include "engine/operations/printing.h"
#include "engine/operations/status.h"
#include "engine/operations/tables.h"
#include "engine/operations/waiting.h"
#include "engine/property_views.h"
#include "foundation/device_family.h"
#include "foundation/marking_servers.h"
#include "foundation/translation.h"
#include "foundation/version.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <variant>

namespace tovex
{
namespace
{

// The fields that the switch reads and writes, as the protocol numbers them.
struct TableField
{
    int Table;
    int Field;
};

constexpr int LogicalStorageTable = 18;
constexpr int LogicalOfdTable = 19;

constexpr TableField FfdVersion{17, 17};
constexpr TableField UserInn{LogicalStorageTable, 2};
constexpr TableField RegistrationNumber{LogicalStorageTable, 3};
constexpr TableField TaxSystems{LogicalStorageTable, 5};
constexpr TableField WorkModes{LogicalStorageTable, 6};
constexpr TableField OfdInn{LogicalStorageTable, 12};
constexpr TableField WorkModeEx{LogicalStorageTable, 21};
constexpr TableField FfdFeatures{LogicalStorageTable, 22};
constexpr TableField MarkingServerAddress{LogicalOfdTable, 5};
constexpr TableField MarkingServerPort{LogicalOfdTable, 6};
constexpr TableField DriverTrace{25, 1};

constexpr int Ffd12 = 4;
// A model whose firmware reports FFD 1.2 but must not be switched by the driver.
constexpr int ModelWithoutSwitch = 152;
// Written as they stand; what the bits mean is the device's business.
constexpr std::int64_t FfdFeatureBits = 0x200040;
constexpr int ReregistrationForFfdChange = 4;

// Bits 1 to 3 of FWUpdateFFDParams set bits 4 to 6 of the extended work mode.
constexpr int SwitchEnabled = 1 << 0;
constexpr int FirstModeOption = 1;
constexpr int LastModeOption = 3;
constexpr int ModeOptionShift = 3;

constexpr std::int64_t SecondsPerDay = 86'400;
constexpr int QueuePollMilliseconds = 500;
constexpr int PrintSettleMilliseconds = 50;

constexpr int StatusShort = 1;
constexpr int StatusLong = 2;

constexpr int FeedTries = 5;

std::int64_t ReadField(TFiscalPrinter& printer, TableField field)
{
    return ReadTableInt(printer, field.Table, 1, field.Field);
}

std::wstring ReadText(TFiscalPrinter& printer, TableField field)
{
    return ReadTableStr(printer, field.Table, 1, field.Field);
}

// The message lines of the switch go out whatever becomes of them.
void PrintLines(TFiscalPrinter& printer, std::initializer_list<std::wstring_view> lines)
{
    for (const std::wstring_view line : lines)
        PrintText(printer, line, true);
}

void FinishMessage(TFiscalPrinter& printer)
{
    Feed(printer, 12);
    SleepFor(PrintSettleMilliseconds);
    FinishDocument(printer);
    WaitForPrinting(printer);
}

// Through the member that hosts use, which leaves the parameter in ModelParamNumber and its value in ModelParamValue.
std::wstring ReadModelParameter(TFiscalPrinter& printer, ModelParam parameter)
{
    printer.ModelParamNumber = static_cast<int>(parameter);
    printer.Check(ReadModelParamValue(printer));
    if (const int* number = std::get_if<int>(&printer.ModelParamValue))
        return IntToStr(*number);
    return std::get<std::wstring>(printer.ModelParamValue);
}

int ReadModelId(TFiscalPrinter& printer)
{
    return StrToInt(ReadModelParameter(printer, ModelParam::ModelID));
}

DateTime UtcNow()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::FromUnixSeconds(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

void WriteDriverTrace(TFiscalPrinter& printer)
{
    printer.TableNumber = DriverTrace.Table;
    printer.RowNumber = 1;
    printer.FieldNumber = DriverTrace.Field;
    const DateTimeFields now = UtcNow().Fields();
    const std::wstring instant =
        Format(L"%.4d-%.2d-%.2dT%.2d:%.2d:%.2d", now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
    printer.ValueOfFieldString = Format(L"tovex %s %s", GetFileVersionInfoStr(), instant);
    // A device that keeps no trace still opens the session.
    printer.Run(WriteTable);
}

// The device is given the PC's date and time of day. Its own date would be a day wrong around midnight.
int CorrectDateTime(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"Correct Date and time on OpenSession");
    if (const int result = GetECRStatus(printer))
        return result;
    const DateTime pc = Now();
    const DateTime device = printer.Date.DateOnly().At(printer.Time);
    printer.Logger().Debug(L"Current PC time: %s", DateTimeToStr(pc));
    printer.Logger().Debug(L"Current ECR time: %s", DateTimeToStr(device));
    if (std::llabs(pc.MillisecondsSince(device) / 1000) >= SecondsPerDay)
        RaiseError(DriverCode::ClocksDiffer,
                   GetRes(Translatable(L"Дата и время в ПК и ККТ расходятся более, чем на сутки")));

    printer.Logger().Debug(L"Correcting Date and time on OpenSession");
    printer.Date = pc.DateOnly();
    printer.Check(SetDate(printer));
    printer.Check(ConfirmDate(printer));
    printer.Time = pc.TimeOnly();
    printer.Check(SetTime(printer));
    return DriverCode::Success;
}

std::uint8_t ExtendedWorkMode(TFiscalPrinter& printer)
{
    auto mode = static_cast<std::uint8_t>(ReadField(printer, WorkModeEx));
    for (int option = FirstModeOption; option <= LastModeOption; ++option)
        if (printer.FWUpdateFFDParams & (1 << option))
            mode |= static_cast<std::uint8_t>(1 << (option + ModeOptionShift));
    return mode;
}

void WriteMarkingServer(TFiscalPrinter& printer)
{
    const std::wstring ofdInn = ReadText(printer, OfdInn);
    printer.Logger().Debug(L"INN OFD: %s", ofdInn);
    const MarkingServer server = GetServerKMParams(ofdInn);
    if (server.Address.empty())
        return;
    printer.Logger().Debug(L"Запись настроек сервера КМ");
    WriteTableStr(printer, MarkingServerAddress.Table, 1, MarkingServerAddress.Field, server.Address);
    WriteTableInt(printer, MarkingServerPort.Table, 1, MarkingServerPort.Field, server.Port);
}

} // namespace

int OpenSession(TFiscalPrinter& printer)
{
    return printer.Run([](TFiscalPrinter& printer) {
        if (NeedToChangeToFFD12(printer))
            ChangeToFFD12(printer);
        // ModelID is known only once the device has been identified.
        printer.GetPrinterModel();
        if (!IsModelType2(printer.ModelID))
            WriteDriverTrace(printer);
        if (printer.CorrectDateTimeOnOpenSession)
            if (const int result = CorrectDateTime(printer))
                return result;
        return SendAuth(printer, printer.Command(Cmd::OpenSession));
    });
}

bool NeedToChangeToFFD12(TFiscalPrinter& printer)
{
    if (!(printer.FWUpdateFFDParams & SwitchEnabled))
    {
        printer.Logger().Debug(L"FWUpdateFFDParams is off");
        return false;
    }
    printer.Logger().Debug(L"FWUpdateFFDParams is on");
    const int modelId = ReadModelId(printer);
    if (IsModelType2(modelId) || modelId == ModelWithoutSwitch)
        return false;

    printer.Logger().Debug(L"Проверка версии ФФД");
    const int deviceVersion = ReadFFDVersion(printer);
    printer.Logger().Debug(L"Current FFD Version: %d", deviceVersion);
    printer.TableNumber = FfdVersion.Table;
    printer.FieldNumber = FfdVersion.Field;
    printer.RowNumber = 1;
    printer.Check(GetFieldStruct(printer));
    const int firmwareVersion = printer.MAXValueOfField;
    printer.Logger().Debug(L"Current Firmware FFD version: %d", firmwareVersion);
    const bool needed = firmwareVersion == Ffd12 && deviceVersion != Ffd12;
    if (needed)
        printer.Logger().Debug(L"Необходимо обновление версии ФФД");
    return needed;
}

int ReadFFDVersion(TFiscalPrinter& printer)
{
    ReadModelId(printer);
    return static_cast<int>(ReadField(printer, FfdVersion));
}

void ChangeToFFD12(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"Перерегистрация ККТ на ФФД 1.2");
    Feed(printer, 2);
    PrintLines(printer, {L"ПРОИЗВОДИТСЯ ПЕРЕРЕГИСТРАЦИЯ ККТ НА ФФД 1.2", L"НЕ ОТКЛЮЧАЙТЕ ПИТАНИЕ КАССЫ И КОМПЬЮТЕРА",
                         L"ДОЖДИТЕСЬ ПЕЧАТИ СООБЩЕНИЯ", L"О ЗАВЕРШЕНИИ ПЕРЕРЕГИСТРАЦИИ"});
    Feed(printer, 14);
    const std::uint8_t workModeEx = ExtendedWorkMode(printer);

    CheckForSendedDocuments(printer);
    printer.Check(FNBuildCalculationStateReport(printer));
    WaitForPrinting(printer);
    CheckForSendedDocuments(printer);

    WriteTableInt(printer, FfdVersion.Table, 1, FfdVersion.Field, Ffd12);
    WriteTableInt(printer, WorkModeEx.Table, 1, WorkModeEx.Field, workModeEx);
    WriteTableInt(printer, FfdFeatures.Table, 1, FfdFeatures.Field, FfdFeatureBits);

    printer.RegistrationReasonCode = ReregistrationForFfdChange;
    printer.INN = Trim(ReadText(printer, UserInn));
    printer.KKTRegistrationNumber = Trim(ReadText(printer, RegistrationNumber));
    printer.TaxType = static_cast<int>(ReadField(printer, TaxSystems));
    printer.WorkMode = static_cast<int>(ReadField(printer, WorkModes));
    printer.Logger().Debug(L"FNBuildReregistrationReport");
    printer.Check(FNBuildReregistrationReport(printer));
    WaitForPrinting(printer);

    WriteMarkingServer(printer);
    Feed(printer, 2);
    PrintLines(printer, {L"ПРОИЗВЕДЕНА АВТОМАТИЧЕСКАЯ ПЕРЕРЕГИСТРАЦИЯ", L"НА ФФД 1.2"});
    FinishMessage(printer);
}

void CheckForSendedDocuments(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"Ожидание отправки сообщений");
    const std::int64_t start = TickCount();
    for (;;)
    {
        printer.Check(FNGetInfoExchangeStatus(printer));
        if (printer.MessageCount == 0)
        {
            printer.Logger().Debug(L"Все документы отправлены");
            return;
        }
        SleepFor(QueuePollMilliseconds);
        if (std::llabs(TickCount() - start) > std::int64_t{printer.FWUpdateFFDWaitInterval} * 60'000)
            break;
    }
    Feed(printer, 2);
    PrintLines(printer,
               {L"ВНИМАНИЕ!", L"НЕВОЗМОЖНО ПРОИЗВЕСТИ ПЕРЕРЕГИСТРАЦИЮ НА ФФД 1.2", L"ИЗ-ЗА ОТСУТСТВИЯ СВЯЗИ С ОФД", L"",
                L"ВОССТАНОВИТЕ СВЯЗЬ", L"СЛЕДУЮЩАЯ ПОПЫТКА ПЕРЕРЕГИСТРАЦИИ", L"БУДЕТ ПРОИЗВЕДЕНА ПРИ ОТКРЫТИИ СМЕНЫ"});
    FinishMessage(printer);
    throw Exception(GetRes(
        Translatable(L"Перерегистрация на ФФД 1.2 не может быть произведена. Есть неотправленные в ОФД документы")));
}

int CorrectTableNumber(TFiscalPrinter& printer, int table)
{
    if (table != LogicalStorageTable && table != LogicalOfdTable)
        return table;
    try
    {
        const auto parameter = table == LogicalStorageTable ? ModelParam::FSTableNumber : ModelParam::OFDTableNumber;
        return StrToInt(ReadModelParameter(printer, parameter));
    }
    catch (const Exception&)
    {
        return table;
    }
}

namespace
{

void Address(TFiscalPrinter& printer, int table, int row, int field)
{
    printer.TableNumber = CorrectTableNumber(printer, table);
    printer.RowNumber = row;
    printer.FieldNumber = field;
}

} // namespace

std::int64_t ReadTableInt(TFiscalPrinter& printer, int table, int row, int field)
{
    Address(printer, table, row, field);
    printer.Check(ReadTable(printer));
    return ValueOfFieldInteger64(printer);
}

std::wstring ReadTableStr(TFiscalPrinter& printer, int table, int row, int field)
{
    Address(printer, table, row, field);
    printer.Check(ReadTable(printer));
    return printer.ValueOfFieldString;
}

void WriteTableInt(TFiscalPrinter& printer, int table, int row, int field, std::int64_t value)
{
    Address(printer, table, row, field);
    printer.Check(GetFieldStruct(printer));
    if (printer.FieldType)
        printer.ValueOfFieldString = IntToStr(value);
    else
        Set_ValueOfFieldInteger(printer, value);
    printer.Check(WriteTable(printer));
}

void WriteTableStr(TFiscalPrinter& printer, int table, int row, int field, std::wstring_view value)
{
    Address(printer, table, row, field);
    printer.ValueOfFieldString = value;
    printer.Check(WriteTable(printer));
}

void Feed(TFiscalPrinter& printer, int lines)
{
    printer.UseReceiptRibbon = true;
    printer.StringQuantity = lines;
    RepeatWhilePrinting(FeedTries, [&] { return FeedDocument(printer); });
}

int GetStatus(TFiscalPrinter& printer)
{
    switch (printer.StatusCommand)
    {
    case StatusShort:
        return GetShortECRStatus(printer);
    case StatusLong:
        return GetECRStatus(printer);
    default:
        return printer.ProtocolAtLeast(1, 2) ? GetShortECRStatus(printer) : GetECRStatus(printer);
    }
}

} // namespace tovex
