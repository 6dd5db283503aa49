#include "onec/objects/driver_1c11.h"

#include "foundation/device_family.h"
#include "foundation/driver_error.h"
#include "foundation/exchange_params.h"
#include "foundation/translation.h"
#include "platform/format.h"
#include "platform/scope.h"

#include <array>

namespace tovex
{
namespace
{

constexpr int BaudRateCount = 10;
// The connection types that 1C may choose; 4 is not offered.
constexpr std::array OfferedConnectionTypes = {0, 1, 2, 3, 5, 6};

constexpr int SerialPortCount = 256;
constexpr int PaymentTypeCount = 3;
constexpr int TaxRateCount = 4;

[[noreturn]] void RaiseInvalid(std::wstring_view quotedName)
{
    RaiseError(DriverCode::InvalidProperty, Format(L"%s %s", GetRes(L"Некорректное значение параметра"), quotedName));
}

} // namespace

std::wstring BaudRateToStr1C(int code)
{
    std::wstring text = BaudRateToStr(code);
    if (text.empty())
        RaiseInvalid(L" \"Baudrate\"");
    return text;
}

std::wstring ConnectionTypeToStr(int code)
{
    switch (code)
    {
    case 0:
        return GetRes(L"Локально");
    case 1:
        return GetRes(L"TCP (Харвел)");
    case 2:
        return GetRes(L"DCOM (Харвел)");
    case 3:
        return L"Escape";
    case 5:
        return GetRes(L"Эмулятор");
    case 6:
        return L"TCP socket";
    default:
        RaiseInvalid(L"\"ConnectionType\"");
    }
}

TDriver1Cst11::TDriver1Cst11() : TDriver1Cst(L"TDriver1Cst11")
{
    CreateParamList();
}

void TDriver1Cst11::CreateParamList()
{
    TParamList1CGroup& connection = FParamList.AddPage(GetRes(L"Параметры связи"));
    TParamList1CItem& connectionType = connection.Add(L"ConnectionType", GetRes(L"Тип подключения"), L"Number", L"0");
    for (const int type : OfferedConnectionTypes)
        connectionType.AddChoiceListItem(ConnectionTypeToStr(type), std::to_wstring(type));
    TParamList1CItem& protocol = connection.Add(L"ProtocolType", GetRes(L"Тип протокола"), L"Number", L"0");
    protocol.AddChoiceListItem(GetRes(L"Стандартный"), L"0");
    protocol.AddChoiceListItem(GetRes(L"Протокол ККТ 2.0"), L"1");
    TParamList1CItem& port = connection.Add(L"Port", GetRes(L"Порт"), L"Number", L"1");
    for (int number = 1; number <= SerialPortCount; ++number)
        port.AddChoiceListItem(L"COM" + std::to_wstring(number), std::to_wstring(number));
    TParamList1CItem& baudrate = connection.Add(L"Baudrate", GetRes(L"Скорость"), L"Number", L"115200");
    for (int code = 0; code < BaudRateCount; ++code)
        baudrate.AddChoiceListItem(BaudRateToStr1C(code), BaudRateToStr1C(code));
    connection.Add(L"Timeout", GetRes(L"Таймаут"), L"Number", L"1000");
    connection.Add(L"ComputerName", GetRes(L"Имя компьютера"), L"String");
    connection.Add(L"IPAddress", GetRes(L"IP адрес"), L"String");
    connection.Add(L"TCPPort", GetRes(L"TCP порт"), L"Number", L"211");

    TParamList1CGroup& device = FParamList.AddPage(GetRes(L"Параметры устройства"));
    device.Add(L"UserPassword", GetRes(L"Пароль пользователя"), L"Number", std::to_wstring(FactoryOperatorPassword));
    device.Add(L"AdminPassword", GetRes(L"Пароль администратора"), L"Number", std::to_wstring(FactoryAdminPassword));
    device.Add(L"CloseSession", GetRes(L"Закрывать смену"), L"Boolean", L"False");
    device.Add(L"BufferStrings", GetRes(L"Буферизировать строки"), L"Boolean", L"True");
    device.Add(L"BarcodeFirstLine", GetRes(L"Номер линии для загрузки QR Code"), L"Number", L"1");
    device.Add(L"QRCodeHeight", GetRes(L"Высота QR Code, точек"), L"Number", L"200");

    TParamList1CGroup& payments = FParamList.AddPage(GetRes(L"Налоговые ставки и типы оплат"));
    for (int rate = 1; rate <= TaxRateCount; ++rate)
        payments.Add(Format(L"Tax%d", rate), Format(GetRes(L"Ставка %d"), rate), L"Number", L"0");
    constexpr std::array<std::wstring_view, PaymentTypeCount> PayNames = {
        Translatable(L"ПЛАТ.КАРТОЙ"), Translatable(L"КРЕДИТОМ"), Translatable(L"СЕРТИФИКАТОМ")};
    for (int type = 1; type <= PaymentTypeCount; ++type)
        payments.Add(Format(L"PayName%d", type), Format(GetRes(L"Тип безнал. оплаты %d"), type), L"String",
                     GetRes(PayNames[type - 1]));

    TParamList1CGroup& log = FParamList.AddPage(GetRes(L"Настройка лога"));
    log.Add(L"EnableLog", GetRes(L"Вести лог"), L"Boolean", L"False");
}

bool TDriver1Cst11::GetParameters(std::wstring& tableParameters) const
{
    tableParameters = FParamList.ToString();
    return true;
}

bool TDriver1Cst11::SetParameter(std::wstring_view name, const Variant& value)
{
    return Capture([&] { GetDevice().SetParam(name, value); });
}

bool TDriver1Cst11::Open(std::wstring& deviceID)
{
    FLogger.Debug(L"Open %s", deviceID);
    const TDevice1C* settings = nullptr;
    return Capture([&] { settings = &GetDevice(); }) && OpenDevice(deviceID, [&](TDevice1C& device) {
               device.Assign(*settings);
               device.Open2();
           });
}

bool TDriver1Cst11::DeviceTest(std::wstring& description, std::wstring&)
{
    FLogger.Debug(L"DeviceTest");
    const bool done = Capture([&] {
        const TDevice1C& settings = GetDevice();
        TDevice1C& device = Devices().Add();
        const ScopeExit release([&] { Free(device); });
        device.Assign(settings);
        description = device.DeviceTest2();
    });
    if (!done)
        description = GetAdditionalDescription();
    return done;
}

bool TDriver1Cst11::GetAdditionalActions(std::wstring& tableActions)
{
    return Capture([&] { tableActions = FAdditionalActions.ToString(); });
}

bool TDriver1Cst11::DoAdditionalAction(std::wstring_view actionName)
{
    return Capture([&] {
        if (TAdditionalAction* action = FAdditionalActions.ItemByName(actionName))
            action->Execute(GetDevice());
    });
}

bool TDriver1Cst11::GetLineLength(std::wstring_view deviceID, int& lineLength)
{
    return OnDevice(deviceID, [&](TDevice1C& device) { lineLength = device.GetLineLength(); });
}

bool TDriver1Cst11::PrintBarCode(std::wstring_view deviceID, std::wstring_view barcodeType, std::wstring_view barCode)
{
    return OnDevice(deviceID, [&](TDevice1C& device) { device.PrintBarCode(barcodeType, barCode); });
}

} // namespace tovex
