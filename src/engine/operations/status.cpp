/*
 * Sends the status and parameter requests and puts codes held in the driver's state into words.
 * The description getters send nothing: they read members such as ECRAdvancedMode or DeviceCode as
 * they stand, so a request that fills them has to come first.
 */
#include "engine/operations/status.h"

#include "engine/arguments.h"
#include "engine/decoders/decoders.h"
#include "foundation/device_texts.h"
#include "foundation/translation.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

// The position is the code: ECRAdvancedMode 0 is the first text and 5 the last. A new text belongs
// at the end, or the later codes change their meaning.
constexpr std::wstring_view SubModes[] = {
    Translatable(L"Бумага присутствует"),
    Translatable(L"Пассивное отсутствие бумаги"),
    Translatable(L"Активное отсутствие бумаги"),
    Translatable(L"После активного отсутствия бумаги"),
    Translatable(L"Фаза печати операции полных фискальных отчетов"),
    Translatable(L"Фаза печати операции"),
};

// From code 1.
constexpr std::wstring_view DeviceUnits[] = {
    Translatable(L"Накопитель ФП1"),
    Translatable(L"Накопитель ФП2"),
    Translatable(L"Часы"),
    Translatable(L"VNRAM"),
    Translatable(L"Процессор ФП"),
    Translatable(L"Память программ ФР"),
    Translatable(L"Оперативная память ФР"),
};

// Indexed by UCodePage from 0, so the order must stay as it is.
constexpr std::wstring_view Languages[] = {
    Translatable(L"Русская"),     Translatable(L"Английская"),  Translatable(L"Эстонская"),
    Translatable(L"Казахская"),   Translatable(L"Белорусская"), Translatable(L"Армянская"),
    Translatable(L"Грузинская"),  Translatable(L"Украинская"),  Translatable(L"Киргизская"),
    Translatable(L"Туркменская"), Translatable(L"Молдавская"),
};

// The table starts at firstValue. With DeviceCode 3 and a first value of 1 the index is 2, the
// clock; code 8 gives 7, which is not below the 7 entries, and so the unknown text. The lower
// bound is tested first, and cmp_less compares the signed difference with the unsigned size
// correctly.
std::wstring Describe(int value, int firstValue, std::span<const std::wstring_view> texts, std::wstring_view unknown)
{
    const bool known = value >= firstValue && std::cmp_less(value - firstValue, texts.size());
    return known ? GetRes(texts[value - firstValue]) : Format(GetRes(unknown), value);
}

// The type byte decides which fields follow: type 0 has line, timeout and data, type 1 the data
// alone, type 2 a range of lines, type 3 line and timeout. A type outside these adds nothing after
// its byte.
void AddLineRequest(CommandBuilder& command, const TDriverState& state)
{
    command.Byte(state.RequestType);
    switch (state.RequestType)
    {
    case 0:
        command.Byte(GetLineNumber(state)).Byte(state.ReadTimeout).Payload(state.LineData, L"LineData");
        break;
    case 1:
        command.Payload(state.LineData, L"LineData");
        break;
    case 2:
        command.Byte(state.FirstLineNumber).Byte(state.LastLineNumber);
        break;
    case 3:
        command.Byte(GetLineNumber(state)).Byte(state.ReadTimeout);
        break;
    }
}

} // namespace

int GetShortECRStatus(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetShortECRStatus);
}

int GetECRStatus(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetECRStatus);
}

int GetDeviceMetrics(TFiscalPrinter& printer)
{
    return printer.Send(printer.BareCommand(Cmd::GetDeviceMetrics));
}

int GetECRParams(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"GetECRParams");
    // Checked before the command is built. Only a line transfer gets further fields; a request for
    // the model's parameters ends with the operation byte.
    if (printer.OperationType != ModelParametersRequest && printer.OperationType != LineTransferRequest)
        InvalidProp(L"OperationType");
    CommandBuilder command = printer.BareCommand(Cmd::GetECRParams).Byte(printer.OperationType);
    if (printer.OperationType == LineTransferRequest)
        AddLineRequest(command, printer);
    return printer.Send(command);
}

int ReadErrorDescription(TFiscalPrinter& printer)
{
    // The flag is up while the request runs. The object needs its name: an unnamed temporary would
    // be gone before Send is called.
    const ScopedValue byHost(printer.ReadingErrorDescription, true);
    return printer.Send(
        printer.BareCommand(Cmd::ReadErrorDescription).Byte(CheckByteProp(printer.ErrorCode, L"ErrorCode")));
}

std::wstring Get_ECRModeDescription(TFiscalPrinter& printer)
{
    return GetECRModeDescription(printer.FullECRMode);
}

std::wstring Get_ECRAdvancedModeDescription(TFiscalPrinter& printer)
{
    return Describe(printer.ECRAdvancedMode, 0, SubModes, Translatable(L"Неизвестный подрежим устройства (%d)"));
}

std::wstring Get_DeviceCodeDescription(TFiscalPrinter& printer)
{
    return Describe(printer.DeviceCode, 1, DeviceUnits, Translatable(L"Неизвестный код устройства (%d)"));
}

std::wstring Get_UCodePageText(TFiscalPrinter& printer)
{
    // This fallback has no place for the number, unlike the other two.
    return Describe(printer.UCodePage, 0, Languages, Translatable(L"Неизвестная"));
}

} // namespace tovex
