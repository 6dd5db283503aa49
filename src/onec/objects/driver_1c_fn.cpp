/*
 * Holds the settings that 1C writes one by one and gives each device it opens a copy of them, for
 * the two interfaces told apart by the version number in the device list. The constructor stores
 * that number first, because the parameter list and the storing of settings both branch on it.
 * SetParameter fills FParams, and Open or a temporary device copies FParams into a device before
 * using it. Receipts and status requests go through Forward, which clears the last result, logs
 * and reports success, while their results are gathered in a local structure and handed to 1C
 * afterwards.
 */
#include "onec/objects/driver_1c_fn.h"

#include "foundation/device_family.h"
#include "foundation/translation.h"
#include "onec/device/receipts_22.h"
#include "onec/packages/receipt_package_22.h"
#include "platform/format.h"
#include "platform/scope.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// The default time-out of a connection, in milliseconds.
constexpr int DefaultTimeout = 3000;

} // namespace

TDriver1CstFN::TDriver1CstFN(std::wstring_view className, int bpoVersion) : TDriver1CFrame(className)
{
    // This must come before anything that calls Is22, including CreateParamList below. Set later,
    // the interface 2.2 pages would be decided on whatever number the list held before.
    Devices().FBPOVersion = bpoVersion;
    // Interface 2.2 says that it is made once its main object is, before it reads the log file's name from it.
    if (Is22())
        Logger().Debug(L"Create");
    CreateParamList();
    FAdditionalActions.Add(std::make_unique<TPrintTaxReportAdditionalAction>());
    FAdditionalActions.Add(std::make_unique<TPrintDepartmentReportAdditionalAction>());
}

// Only BPOVersion22 counts as 2.2; any other number gets the 1.7 behaviour. The device list holds
// the only copy of the number, so there is no second flag to keep in step.
bool TDriver1CstFN::Is22() const
{
    return Devices().FBPOVersion == BPOVersion22;
}

// Builds the description that GetParameters returns as text. Nothing here writes to FParams: the
// defaults are only entries of the list, and FParams keeps its own initial values until
// SetParameter changes them. Each key must be spelt exactly as in StoreParameter, or the setting
// is offered to 1C but ignored when it comes back. Each page is filled before the next one is
// added, so no page reference is used after a further AddPage or AddGroup.
void TDriver1CstFN::CreateParamList()
{
    AddConnectionPage(FParamList, DefaultTimeout);

    TParamList1CGroup& device = FParamList.AddPage(GetRes(L"Параметры устройства"));
    // Defaults are passed as text even for entries of type Number, hence the conversion of the
    // numeric password.
    device.Add(L"AdminPassword", GetRes(L"Пароль администратора"), L"Number", std::to_wstring(FactoryAdminPassword));
    device.Add(L"QRCodeDotWidth", GetRes(L"Толщина точки QR Code (3-8)"), L"Number", L"5");

    TParamList1CGroup& payments = FParamList.AddPage(GetRes(L"Налоговые ставки и типы оплат"));
    payments.Add(L"CloseSession",
                 GetRes(L"Закрывать смену для программирования налоговых ставок (в случае некорректных значений)"),
                 L"Boolean", L"True");
    AddPayNames(payments);

    TParamList1CGroup& log = FParamList.AddPage(GetRes(L"Настройка лога"));
    log.Add(L"EnableLog", GetRes(L"Вести лог"), L"Boolean", L"False");
    // The default is read from the main driver object, so that object must be usable by the time
    // the constructor runs.
    log.Add(L"LogFileName", GetRes(L"Путь к файлу лога"), L"String", Devices().Driver().Get_ComLogFile());
    // Interface 1.7 ends its list here. StoreParameter has the matching early return, so a key
    // moved across this line has to be moved there too.
    if (!Is22())
        return;

    TParamList1CGroup& format = FParamList.AddPage(GetRes(L"Формат чека"));
    format.Add(L"EnablePaymentSignPrint", GetRes(L"Печатать признак и способ расчета (ФФД 1.05)"), L"Boolean", L"True");
    format.Add(L"ItemNameLength",
               GetRes(L"Кол-во используемых символов наименования товара (0 - использовать целиком)"), L"Number", L"0");
    format.Add(L"CheckFontNumber", GetRes(L"Номер шрифта тела чека"), L"Number", L"1");

    TParamList1CGroup& cloud = FParamList.AddPage(L"Orange Data");
    cloud.Add(L"ODEnabled", GetRes(L"Включить передачу данных в Orange Data"), L"Boolean", L"False");
    cloud.Add(L"ODServerURL", GetRes(L"URL сервера"), L"String", std::wstring(DefaultCloudServiceURL));
    cloud.Add(L"ODINN", GetRes(L"ИНН"), L"String");
    cloud.Add(L"ODGroup", GetRes(L"Группа"), L"String");
    cloud.Add(L"ODCertFileName", GetRes(L"Путь к файлу клиентского сертификата (.crt)"), L"String");
    cloud.Add(L"ODKeyFileName", GetRes(L"Путь к файлу клиентского ключа (.key)"), L"String");
    cloud.Add(L"ODSignKeyFileName", GetRes(L"Путь к файлу ключа для подписи запросов (.pem)"), L"String");
    cloud.Add(L"ODKeyName", GetRes(L"Название ключа для проверки подписи (опционально)"), L"String");
    cloud.Add(L"ODRetryCount", GetRes(L"Количество попыток подтверждения документа"), L"Number", L"10");
    cloud.Add(L"ODRetryTimeout", GetRes(L"Время между попытками подтверждения документа, сек."), L"Number", L"2");

    TParamList1CGroup& taxes = FParamList.AddGroup(GetRes(L"Системы налогообложения"));
    taxes.Add(L"ODTaxOSN", GetRes(L"ОСН"), L"Boolean", L"True");
    taxes.Add(L"ODTaxUSND", GetRes(L"УСН доход"), L"Boolean", L"False");
    taxes.Add(L"ODTaxUSNDMR", GetRes(L"УСН доход минус расход"), L"Boolean", L"False");
    taxes.Add(L"ODTaxENVD", GetRes(L"ЕНВД"), L"Boolean", L"False");
    taxes.Add(L"ODTaxESN", GetRes(L"ЕСН"), L"Boolean", L"False");
    taxes.Add(L"ODTaxPSN", GetRes(L"ПСН"), L"Boolean", L"False");
}

bool TDriver1CstFN::GetParameters(std::wstring& tableParameters) const
{
    Logger().Debug(L"GetParameters");
    tableParameters = FParamList.ToString();
    return true;
}

bool TDriver1CstFN::SetParameter(std::wstring_view name, const Variant& value)
{
    // A value is converted in full before it is stored, so a failed one changes nothing.
    return Capture([&] { StoreParameter(name, value); });
}

// Compares the name with one key after another, by exact and case-sensitive match. The value is
// converted only where a key matches, so an unknown name raises no conversion error and simply
// falls through to the end.
void TDriver1CstFN::StoreParameter(std::wstring_view name, const Variant& value)
{
    TDeviceParams17& p = FParams;
    // The three helpers take the key and the field together and do nothing unless the key matches.
    // This lets the settings below read as a table; a new one needs a line here and an entry in
    // CreateParamList.
    const auto integer = [&](std::wstring_view key, int& field) {
        if (name == key)
            field = value.AsInteger();
    };
    const auto text = [&](std::wstring_view key, std::wstring& field) {
        if (name == key)
            field = value.AsText();
    };
    const auto flag = [&](std::wstring_view key, bool& field) {
        if (name == key)
            field = SwitchedOn(value.AsText());
    };

    integer(L"ConnectionType", p.ConnectionType);
    integer(L"ProtocolType", p.ProtocolType);
    integer(L"Port", p.Port);
    integer(L"Baudrate", p.Baudrate);
    integer(L"Timeout", p.Timeout);
    text(L"IPAddress", p.IPAddress);
    text(L"ComputerName", p.ComputerName);
    integer(L"TCPPort", p.TCPPort);
    integer(L"AdminPassword", p.AdminPassword);
    flag(L"EnableLog", p.LogEnabled);
    if (name == L"LogFileName")
    {
        p.LogFileName = value.AsText();
        Logger().Debug(L"LogFName = %s", p.LogFileName);
    }
    // Interface 1.7 has always sent this one as a word.
    if (name == L"CloseSession")
        p.CloseSession = Is22() ? SwitchedOn(value.AsText()) : SameText(value.AsText(), L"True");
    // Keys count from 1 and the array from 0: PayName1 goes to Paynames[0], PayName2 to
    // Paynames[1].
    for (int i = 0; i < static_cast<int>(p.Paynames.size()); ++i)
        text(Format(L"PayName%d", i + 1), p.Paynames[i]);
    integer(L"QRCodeDotWidth", p.QRCodeDotWidth);
    // Under interface 1.7 the names below are treated like unknown ones: nothing is stored or
    // converted, and SetParameter still answers true.
    if (!Is22())
        return;

    flag(L"EnablePaymentSignPrint", p.EnablePaymentSignPrint);
    flag(L"ODEnabled", p.ODEnabled);
    text(L"ODServerURL", p.ODServerURL);
    text(L"ODINN", p.ODINN);
    text(L"ODGroup", p.ODGroup);
    text(L"ODCertFileName", p.ODCertFileName);
    text(L"ODKeyFileName", p.ODKeyFileName);
    text(L"ODSignKeyFileName", p.ODSignKeyFileName);
    text(L"ODKeyName", p.ODKeyName);
    integer(L"ODRetryCount", p.ODRetryCount);
    integer(L"ODRetryTimeout", p.ODRetryTimeout);
    integer(L"ItemNameLength", p.ItemNameLength);
    integer(L"CheckFontNumber", p.CheckFontNumber);
    // The tax switches are converted with AsBool, unlike the flags above, which go through
    // SwitchedOn on the text. The first entry spells out std::pair to give the braced list its
    // element type; the others are converted to it.
    for (const auto& [key, field] : {std::pair{L"ODTaxOSN", &p.ODTaxOSN},
                                     {L"ODTaxUSND", &p.ODTaxUSND},
                                     {L"ODTaxUSNDMR", &p.ODTaxUSNDMR},
                                     {L"ODTaxENVD", &p.ODTaxENVD},
                                     {L"ODTaxESN", &p.ODTaxESN},
                                     {L"ODTaxPSN", &p.ODTaxPSN}})
        if (name == key)
            *field = value.AsBool();
}

bool TDriver1CstFN::Open(std::wstring& deviceID)
{
    Logger().Debug(L"Open %s", deviceID);
    const bool done = OpenDevice(
        deviceID,
        [&](TDevice1C& device) {
            // The settings have to be in the device before Open3 runs. Being a copy, they stay as
            // they are when 1C calls SetParameter again.
            device.Params() = FParams;
            device.Open3();
        },
        L"Open Error");
    Logger().Debug(L"Open.end");
    return done;
}

// Gives the work a device that 1C never gets an identifier for. The work must not keep the
// reference, since the device is freed on return.
template <class Work>
void TDriver1CstFN::OnTemporaryDevice(Work&& work)
{
    TDevice1C& device = Devices().Add();
    // Set up straight after Add, so the device is freed even when copying the settings or the work
    // itself throws. Without it a failed test would leave its device in the list.
    const ScopeExit release([&] { Free(device); });
    device.Params() = FParams;
    work(device);
}

bool TDriver1CstFN::DeviceTest(std::wstring& description, std::wstring&)
{
    Logger().Debug(L"DeviceTest");
    const bool done =
        Capture([&] { OnTemporaryDevice([&](TDevice1C& device) { description = device.DeviceTest2(); }); });
    // Capture has already turned the exception into a stored error, so the failure text is fetched
    // from there and given to 1C as the description. The demo mode argument is left untouched.
    if (!done)
        description = GetAdditionalDescription();
    return done;
}

bool TDriver1CstFN::GetAdditionalActions(std::wstring& tableActions)
{
    return Capture([&] { tableActions = FAdditionalActions.ToString(); });
}

bool TDriver1CstFN::DoAdditionalAction(std::wstring_view actionName)
{
    Logger().Debug(L"DoAdditionalAction");
    return Capture([&] {
        OnTemporaryDevice([&](TDevice1C& device) {
            // A name that matches no action gives a null pointer: the temporary device is still
            // made and freed, nothing is executed, and the call counts as a success.
            if (TAdditionalAction* action = FAdditionalActions.ItemByName(actionName))
                action->Execute(device);
        });
    });
}

// Runs a receipt operation on a local result and then copies the result out. The numbers are both
// input and output: they go in as 1C passed them and come back even after a failure. If 1C passes
// check number 5 and the work throws before changing it, 5 is returned with two empty texts.
bool TDriver1CstFN::ForwardReceipt(std::wstring_view deviceID, const OperationTrace& trace, int& checkNumber,
                                   int& sessionNumber, std::wstring& fiscalSign, std::wstring& addressSiteInspections,
                                   const std::function<void(TDevice1C&, TProcessedCheck&)>& receipt)
{
    // Cleared before the operation, so that a failure can't leave texts of an earlier receipt in
    // 1C's variables.
    fiscalSign.clear();
    addressSiteInspections.clear();
    TProcessedCheck result{.CheckNumber = checkNumber, .SessionNumber = sessionNumber};
    const bool done = Forward(deviceID, trace, [&](TDevice1C& device) { receipt(device, result); });
    checkNumber = result.CheckNumber;
    sessionNumber = result.SessionNumber;
    if (done)
    {
        fiscalSign = result.FiscalSign;
        addressSiteInspections = result.AddressSiteInspections;
    }
    return done;
}

bool TDriver1CstFN::ProcessCheck(std::wstring_view deviceID, std::wstring_view cashierName, bool electronically,
                                 std::wstring_view checkPackage, int& checkNumber, int& sessionNumber,
                                 std::wstring& fiscalSign, std::wstring& addressSiteInspections)
{
    return ForwardReceipt(deviceID, {L"ProcessCheck", {}, L"ProcessCheck.end", L"ProcessCheck Error"}, checkNumber,
                          sessionNumber, fiscalSign, addressSiteInspections,
                          [&](TDevice1C& device, TProcessedCheck& result) {
                              device.ProcessCheck(cashierName, electronically, checkPackage, result);
                          });
}

// Follows the same pattern as ForwardReceipt: the three numbers are copied back in either case,
// the status text only on success.
bool TDriver1CstFN::GetCurrentStatus(std::wstring_view deviceID, int& checkNumber, int& sessionNumber,
                                     int& sessionState, std::wstring& statusParameters)
{
    statusParameters.clear();
    TCurrentStatus1C status{checkNumber, sessionNumber, sessionState, {}};
    const bool done = Forward(deviceID, {L"GetCurrentStatus", {}, L"GetCurrentStatus.end", L"GetCurrentStatus Error"},
                              [&](TDevice1C& device) { device.GetCurrentStatus(status); });
    checkNumber = status.CheckNumber;
    sessionNumber = status.SessionNumber;
    sessionState = status.SessionState;
    if (done)
        statusParameters = status.StatusParameters;
    return done;
}

bool TDriver1CstFN::PrintTextDocument(std::wstring_view deviceID, std::wstring_view documentPackage)
{
    // The start line is empty, so Forward writes only the end line, plus the error line on
    // failure.
    return Forward(deviceID, {{}, {}, L"PrintTextDocument.end", L"PrintTextDocument Error"},
                   [&](TDevice1C& device) { device.PrintTextDocument(documentPackage); });
}

bool TDriver1CstFN::PrintXReport(std::wstring_view deviceID)
{
    // With an empty trace Forward writes no lines of its own, but it still clears the last result
    // first.
    return Forward(deviceID, {}, [](TDevice1C& device) { device.PrintXReport(); });
}

bool TDriver1CstFN::OpenCashDrawer(std::wstring_view deviceID, int drawerNumber)
{
    // Calls OnDevice directly instead of Forward, so ClearError is not called here. GetLineLength
    // below does the same, and assigns lineLength only once the device has answered.
    return OnDevice(deviceID, [&](TDevice1C& device) { device.OpenCashDrawer(drawerNumber); });
}

bool TDriver1CstFN::GetLineLength(std::wstring_view deviceID, int& lineLength)
{
    return OnDevice(deviceID, [&](TDevice1C& device) { lineLength = device.GetLineLength(); });
}

} // namespace tovex
