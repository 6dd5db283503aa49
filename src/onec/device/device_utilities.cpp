// Small steps that the receipt, correction, shift and parameter operations share.
#include "onec/device/device.h"

#include "foundation/driver_error.h"
#include "platform/format.h"

#include <algorithm>

namespace tovex
{
namespace
{

// Row 30 of the operators table is the system administrator, whose name goes on the receipts.
constexpr int OperatorsTable = 2;
constexpr int AdministratorRow = 30;
constexpr int OperatorNameField = 2;

constexpr int TaxRatesTable = 6;
constexpr int TaxNameField = 2;
constexpr int OldTaxRates = 4;

constexpr int StringTag = 7;

constexpr int DefaultLineLength = 40;

// 1 keeps the device from printing its documents.
constexpr int PrintingOffTable = 17;
constexpr int PrintingOffRow = 1;
constexpr int PrintingOffField = 7;

} // namespace

void TDevice1C::SwitchPrintingOff(TSettingsToRestore& restore) const
{
    const int saved = ReadTableInt(PrintingOffTable, PrintingOffRow, PrintingOffField);
    // Remembered first: a write that is cut off may have reached the register all the same.
    restore.push_back({PrintingOffTable, PrintingOffRow, PrintingOffField, saved, L"printing option"});
    WriteTableInt(PrintingOffTable, PrintingOffRow, PrintingOffField, 1);
}

void TDevice1C::RestoreSettings(const TSettingsToRestore& restore) const
{
    // An older debt of the same field holds the value from before every change since.
    TSettingsToRestore pending(restore.rbegin(), restore.rend());
    for (const TSettingToRestore& owed : FSettingsOwed)
    {
        std::erase_if(pending, [&](const TSettingToRestore& setting) {
            return setting.Table == owed.Table && setting.Row == owed.Row && setting.Field == owed.Field;
        });
        pending.push_back(owed);
    }
    FSettingsOwed.clear();
    if (pending.empty())
        return;
    // Only the administrator writes the tables, and an operation that selected the device has set no password yet.
    GetDriver().Set_Password(FParams.AdminPassword);
    TStepsAfterDocument steps(*this);
    for (const TSettingToRestore& setting : pending)
    {
        Log().Debug(L"Restore %s", setting.Name);
        if (steps.Run(Format(L"Error restoring %s", setting.Name),
                      [&] { WriteTableInt(setting.Table, setting.Row, setting.Field, setting.Value); }))
            continue;
        Log().Error(L"The %s stays changed until the device's next operation", setting.Name);
        FSettingsOwed.push_back(setting);
    }
}

bool TDevice1C::Reconnect() const
{
    Log().Debug(L"Reconnect");
    const DriverClient& driver = GetDriver();
    driver.Disconnect();
    if (driver.Connect() == 0)
        return true;
    Log().Error(L"Reconnect: %s", driver.Get_ResultCodeDescription());
    return false;
}

bool TStepsAfterDocument::Run(std::wstring_view failure, const std::function<void()>& step)
{
    if (FUnreachable)
    {
        FDevice.Log().Error(L"%s: %s", failure, ResultText(DriverCode::NoConnection));
        return false;
    }
    for (bool reconnected = false;; reconnected = true)
    {
        try
        {
            step();
            return true;
        }
        catch (const std::exception& error)
        {
            FDevice.Log().Error(L"%s: %s", failure, MessageOf(error));
        }
        if (reconnected)
            return false;
        if (!FDevice.Reconnect())
        {
            FUnreachable = true;
            return false;
        }
    }
}

void TDevice1C::SetCashierPassword(std::wstring_view cashierName)
{
    Log().Debug(L"SetCashierName %s", cashierName);
    SetAdminPassword();
    if (cashierName.empty())
    {
        Log().Debug(L"empty cashier name");
        return;
    }
    const DriverClient& driver = GetDriver();
    driver.Set_TableNumber(OperatorsTable);
    driver.Set_RowNumber(AdministratorRow);
    driver.Set_FieldNumber(OperatorNameField);
    driver.Set_ValueOfFieldString(cashierName);
    Check(driver.WriteTable());
    SetAdminPassword();
}

void TDevice1C::WaitForPrinting() const
{
    Log().Debug(L"WaitForPrinting");
    int code = 0;
    // Without paper the device waits for the cashier, however long that takes.
    do
        code = GetDriver().WaitForPrinting();
    while (code == PrintingBlockedCode || code == DriverCode::NoPaper);
    try
    {
        Check(code);
    }
    catch (const EDriverError& error)
    {
        // The document is fiscalised by now; its printing is the device's business.
        Log().Error(L"Wait for printing error, ignore: %s", error.Message());
    }
}

std::uint8_t TaxToBin(int taxSystem)
{
    return taxSystem >= 0 && taxSystem <= 6 ? static_cast<std::uint8_t>(1 << taxSystem) : 0;
}

std::wstring DateTimeToXML(DateTime value)
{
    return FormatDateTime(L"yyyy-mm-ddThh:nn:ss", value);
}

void TDevice1C::ReadTaxNames()
{
    const DriverClient& driver = GetDriver();
    const int count = FOldKKT ? OldTaxRates : static_cast<int>(FTaxNames.size());
    driver.Set_TableNumber(TaxRatesTable);
    for (int row = 1; row <= count; ++row)
    {
        driver.Set_RowNumber(row);
        driver.Set_FieldNumber(TaxNameField);
        Check(driver.ReadTable());
        FTaxNames[row - 1] = driver.Get_ValueOfFieldString();
    }
}

void TDevice1C::SendStrTag(int tag, std::wstring_view text) const
{
    if (PutStringTag(tag, text))
        Check(GetDriver().FNSendTag(), Format(L"Ошибка передачи тега %d", tag));
}

void TDevice1C::SendStrTagOperation(int tag, std::wstring_view text) const
{
    if (PutStringTag(tag, text))
        Check(GetDriver().FNSendTagOperation(), Format(L"Ошибка передачи тега %d в операции", tag));
}

void TDevice1C::AddStrTag(int tag, std::wstring_view text) const
{
    if (PutStringTag(tag, text))
        Check(GetDriver().FNAddTag());
}

bool TDevice1C::PutStringTag(int tag, std::wstring_view text) const
{
    if (text.empty())
        return false;
    GetDriver().Set_TagNumber(tag);
    GetDriver().Set_TagType(StringTag);
    GetDriver().Set_TagValueStr(text);
    return true;
}

std::size_t TDevice1C::PrintedLineLength() const
{
    return static_cast<std::size_t>(FLineLength < 1 ? DefaultLineLength : FLineLength);
}

void TDevice1C::PrintStringWithWrap(std::wstring_view text)
{
    // Pieces of no length would never use the text up.
    const std::size_t width = PrintedLineLength();
    std::wstring_view rest = text.empty() ? std::wstring_view(L" ") : text;
    while (!rest.empty())
    {
        const std::wstring_view piece = rest.substr(0, width);
        GetDriver().Set_StringForPrinting(piece);
        GetDriver().Set_FontType(FParams.CheckFontNumber);
        PrintAndWait(&TDevice1C::DrvPrintString, true);
        rest.remove_prefix(piece.size());
    }
}

void TDevice1C::PrintPair(std::wstring_view left, std::wstring_view right)
{
    const std::size_t width = static_cast<std::size_t>(std::max(FLineLength, 0));
    std::wstring line(left);
    if (width >= left.size() + right.size() + 1)
        line.append(width - left.size() - right.size(), L' ');
    else
        line += L' ';
    line += right;
    Log().Debug(L">>%s", line);
    PrintStringWithWrap(line);
}

} // namespace tovex
