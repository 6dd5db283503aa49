/*
 * Replaces the values arrays with settings that are collected in a device before it is opened.
 * SetParameter writes into the selected device, and Open and DeviceTest copy that device's
 * settings into a new one and run it. The form that 1C shows is built once in the constructor and
 * is handed out as text by GetParameters. Operations on an opened device, such as PrintBarCode, go
 * through the base frame's OnDevice by identifier.
 */
#include "onec/objects/driver_1c11.h"

#include "foundation/device_family.h"
#include "foundation/translation.h"
#include "platform/format.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

// Gives the form the fields Tax1 to Tax4.
constexpr int TaxRateCount = 4;

} // namespace

// The base constructor has already made the first device here, so SetParameter has a place to
// write before the first Open.
TDriver1Cst11::TDriver1Cst11() : TDriver1Cst(L"TDriver1Cst11")
{
    CreateParamList();
}

// Describes names, captions, types and default values for the form. It does not write the defaults
// into a device; values reach a device through SetParameter.
void TDriver1Cst11::CreateParamList()
{
    AddConnectionPage(FParamList, 1000);

    TParamList1CGroup& device = FParamList.AddPage(GetRes(L"Параметры устройства"));
    // The list takes defaults as text, hence the conversion of the numeric factory passwords.
    device.Add(L"UserPassword", GetRes(L"Пароль пользователя"), L"Number", std::to_wstring(FactoryOperatorPassword));
    device.Add(L"AdminPassword", GetRes(L"Пароль администратора"), L"Number", std::to_wstring(FactoryAdminPassword));
    device.Add(L"CloseSession", GetRes(L"Закрывать смену"), L"Boolean", L"False");
    device.Add(L"BufferStrings", GetRes(L"Буферизировать строки"), L"Boolean", L"True");
    device.Add(L"BarcodeFirstLine", GetRes(L"Номер линии для загрузки QR Code"), L"Number", L"1");
    device.Add(L"QRCodeHeight", GetRes(L"Высота QR Code, точек"), L"Number", L"200");

    TParamList1CGroup& payments = FParamList.AddPage(GetRes(L"Налоговые ставки и типы оплат"));
    // Counts from 1 because the number becomes part of the name: rate 1 gives Tax1 with the
    // caption "Ставка 1", and the loop ends after Tax4.
    for (int rate = 1; rate <= TaxRateCount; ++rate)
        payments.Add(Format(L"Tax%d", rate), Format(GetRes(L"Ставка %d"), rate), L"Number", L"0");
    AddPayNames(payments);

    TParamList1CGroup& log = FParamList.AddPage(GetRes(L"Настройка лога"));
    log.Add(L"EnableLog", GetRes(L"Вести лог"), L"Boolean", L"False");
}

bool TDriver1Cst11::GetParameters(std::wstring& tableParameters) const
{
    // Gives the description of the form, not the values set so far, and needs no device.
    tableParameters = FParamList.ToString();
    return true;
}

bool TDriver1Cst11::SetParameter(std::wstring_view name, const Variant& value)
{
    // GetDevice supplies the selected device. A failure while storing the value becomes a false
    // answer instead of an exception in 1C.
    return Capture([&] { GetDevice().SetParam(name, value); });
}

bool TDriver1Cst11::Open(std::wstring& deviceID)
{
    // Logged before OpenDevice, so the line shows the text that 1C passed in, not the new
    // identifier.
    FLogger.Debug(L"Open %s", deviceID);
    // The device to open takes its identifier first; only then, when none is selected, is a device with empty
    // settings made to copy.
    return OpenDevice(deviceID, [&](TDevice1C& device) {
        device.Assign(GetDevice());
        device.Open2();
    });
}

bool TDriver1Cst11::DeviceTest(std::wstring& description, std::wstring&)
{
    FLogger.Debug(L"DeviceTest");
    const bool done = Capture([&] {
        TDevice1C& device = Devices().Add();
        const ScopeExit release([&] { Free(device); });
        // The test runs on a copy, so the selected device keeps its settings and stays in the list
        // when the guard frees the temporary one.
        device.Assign(GetDevice());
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
        // An unknown name finds no action; nothing runs and the answer is still true.
        if (TAdditionalAction* action = FAdditionalActions.ItemByName(actionName))
            action->Execute(GetDevice());
    });
}

bool TDriver1Cst11::GetLineLength(std::wstring_view deviceID, int& lineLength)
{
    // Written from the device's answer, so a failed call leaves lineLength as the caller had it.
    return OnDevice(deviceID, [&](TDevice1C& device) { lineLength = device.GetLineLength(); });
}

bool TDriver1Cst11::PrintBarCode(std::wstring_view deviceID, std::wstring_view barcodeType, std::wstring_view barCode)
{
    return OnDevice(deviceID, [&](TDevice1C& device) { device.PrintBarCode(barcodeType, barCode); });
}

} // namespace tovex
