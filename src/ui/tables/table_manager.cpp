#include "ui/tables/table_manager.h"

#include "foundation/common_texts.h"
#include "foundation/strings.h"
#include "foundation/version.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/scope.h"

#include <algorithm>
#include <optional>

namespace tovex::ui
{
namespace
{

constexpr std::wstring_view ReadingTable = Translatable(L"Чтение таблицы");
constexpr std::wstring_view ReadingTables = Translatable(L"Чтение таблиц");
constexpr std::wstring_view WritingTables = Translatable(L"Запись таблиц");
constexpr std::wstring_view StopQuestion = Translatable(L"Прервать выполнение ?");
constexpr std::wstring_view ErrorText = Translatable(L"Ошибка");
constexpr std::wstring_view GoOnQuestion = Translatable(L"Продолжить выполнение ?");
constexpr std::wstring_view ReadError = Translatable(L"Ошибка чтения");
constexpr std::wstring_view ModelText = Translatable(L"Модель");
constexpr std::wstring_view SoftwareVersionText = Translatable(L"Версия ПО");
constexpr std::wstring_view CurrentDateText = Translatable(L"Текущая дата");

bool AskYesNo(HWND owner, const std::wstring& text)
{
    return MessageBoxW(owner, text.c_str(), GetRes(MessageBoxCaption).c_str(), MB_YESNO | MB_ICONWARNING) == IDYES;
}

} // namespace

TTableManager::TTableManager(ITableWriter& writer) : FDriver(writer) {}

bool TTableManager::CheckStopFlag()
{
    if (!FProgress.StopFlag())
        return true;
    if (!AskYesNo(FProgress.Handle(), GetRes(StopQuestion)))
    {
        FProgress.ClearStopFlag();
        return true;
    }
    return false;
}

bool TTableManager::ShowError()
{
    const std::wstring text =
        Format(L"%s: (%d) %s", GetRes(ErrorText), FDriver.Get_ResultCode(), FDriver.Get_ResultCodeDescription());
    if (TestMode)
        throw Exception(text);
    return AskYesNo(GetActiveWindow(), text + L"\r\n" + GetRes(GoOnQuestion));
}

void TTableManager::StartProgress(std::wstring_view text, int maximum)
{
    if (!TestMode)
        FProgress.Start(text, maximum, ParentWnd);
}

void TTableManager::StepProgress()
{
    if (!TestMode)
        FProgress.Step();
}

void TTableManager::StopProgress()
{
    if (!TestMode && FProgress.Running())
        FProgress.Stop();
}

bool TTableManager::ReadTableDefs()
{
    FTables.Items.clear();
    int number = 1;
    while (true)
    {
        if (!CheckStopFlag())
            return false;
        FDriver.Set_TableNumber(number);
        const int result = FDriver.GetTableStruct();
        if (result == DriverCode::Success)
        {
            TPrinterTable table;
            table.Data = {GetTableName(Trim2(FDriver.Get_TableName())), number, FDriver.Get_RowNumber(),
                          FDriver.Get_FieldNumber()};
            FTables.Items.push_back(std::move(table));
            ++number;
        }
        else if (result == DeviceCode::TableNotDefined)
            return true;
        else if (!ShowError())
            return false;
    }
}

bool TTableManager::ReadFields(TPrinterTable& table)
{
    table.Fields.clear();
    int field = 1;
    int row = 1;
    while (field <= table.Data.FieldCount)
    {
        if (!CheckStopFlag())
            return false;
        FDriver.Set_RowNumber(row);
        FDriver.Set_FieldNumber(field);
        FDriver.Set_TableNumber(table.Data.Number);
        if (FDriver.ReadTable() != DriverCode::Success)
        {
            if (!ShowError())
                return false;
        }
        else
        {
            TField value;
            value.Data = {table.Data.Number,
                          row,
                          field,
                          GetTableName(Trim2(FDriver.Get_FieldName())),
                          FDriver.Get_FieldSize(),
                          FDriver.Get_FieldType() ? StringFieldType : IntegerFieldType,
                          FDriver.Get_MINValueOfField(),
                          FDriver.Get_MAXValueOfField()};
            value.Value = FDriver.Get_ValueOfFieldString();
            table.Fields.push_back(std::move(value));
            if (++row > table.Data.RowCount)
            {
                row = 1;
                ++field;
            }
        }
        StepProgress();
    }
    return true;
}

bool TTableManager::WriteFields(TPrinterTable& table)
{
    std::size_t index = 0;
    while (index < table.Fields.size())
    {
        const TField& field = table.Fields[index];
        if (!CheckStopFlag())
            return false;
        FDriver.Set_TableNumber(field.Data.Table);
        FDriver.Set_RowNumber(field.Data.Row);
        FDriver.Set_FieldNumber(field.Data.Number);
        // Unknown after a failed read, so the value is written whatever the device holds.
        std::optional<std::wstring> current;
        const int read = FDriver.ReadTable();
        if (read == DriverCode::Success)
            current = FDriver.Get_ValueOfFieldString();
        else if (read > 0)
            current = Format(L"%s %d %s", GetRes(ReadError), read, FDriver.Get_ResultCodeDescription());
        else if (!ShowError())
            return false;
        if (current == field.Value)
        {
            ++index;
            StepProgress();
            continue;
        }
        FDriver.Set_ValueOfFieldString(field.Value);
        const int written = FDriver.WriteTable();
        if (written == DriverCode::NoConnection)
        {
            if (!ShowError())
                return false;
            continue;
        }
        const std::wstring description = FDriver.Get_ResultCodeDescription();
        if (written != DriverCode::Success)
            FTableReport.Items.push_back({field.Data.Table, field.Data.Row, field.Data.Number, current.value_or(L""),
                                          field.Value, Format(L"%s (%d)", description, written)});
        ++index;
        StepProgress();
    }
    return true;
}

bool TTableManager::ReadTable(TPrinterTable& table)
{
    const ScopeExit stop([this] { StopProgress(); });
    StartProgress(ReadingTable, table.Data.RowCount * table.Data.FieldCount);
    return ReadFields(table);
}

bool TTableManager::ReadSelected()
{
    const std::wstring header = ReadTablesHeader();
    FTables.Header.clear();
    for (std::size_t start = 0; start <= header.size();)
    {
        const std::size_t end = std::min(header.find(L"\r\n", start), header.size());
        FTables.Header.push_back(header.substr(start, end - start));
        start = end + 2;
    }
    const int steps = GetSelectedStepCount();
    if (steps <= 0)
        return true;
    const ScopeExit stop([this] { StopProgress(); });
    StartProgress(ReadingTables, steps);
    for (TPrinterTable& table : FTables.Items)
        if (table.Selected && !ReadFields(table))
            return false;
    return true;
}

bool TTableManager::WriteSelected()
{
    FTableReport.Items.clear();
    const int steps = GetSelectedStepCount();
    if (steps <= 0)
        return true;
    const ScopeExit stop([this] { StopProgress(); });
    StartProgress(WritingTables, steps);
    for (TPrinterTable& table : FTables.Items)
        if (table.Selected && !WriteFields(table))
            return false;
    return true;
}

void TTableManager::ReadField(TField& field)
{
    FDriver.Set_RowNumber(field.Data.Row);
    FDriver.Set_TableNumber(field.Data.Table);
    FDriver.Set_FieldNumber(field.Data.Number);
    DrvCheck(FDriver, FDriver.ReadTable());
    field.Value = Trim2(FDriver.Get_ValueOfFieldString());
}

void TTableManager::WriteField(TField& field, const std::wstring& value)
{
    FDriver.Set_RowNumber(field.Data.Row);
    FDriver.Set_TableNumber(field.Data.Table);
    FDriver.Set_FieldNumber(field.Data.Number);
    FDriver.Set_ValueOfFieldString(value);
    DrvCheck(FDriver, FDriver.WriteTable());
    field.Value = value;
}

void TTableManager::InitTables()
{
    DrvCheck(FDriver, FDriver.InitTable());
}

void TTableManager::LoadFromFile(const std::wstring& fileName, int format)
{
    FFormats.GetItem(format).LoadFromFile(fileName, FTables);
    FFileName = fileName;
}

void TTableManager::SaveToFile(const std::wstring& fileName, int format)
{
    FFormats.GetItem(format).SaveToFile(fileName, FTables);
    FFileName = fileName;
}

bool TTableManager::GetIsEmpty() const
{
    for (const TPrinterTable& table : FTables.Items)
        if (!table.Fields.empty())
            return false;
    return true;
}

void TTableManager::ClearFields()
{
    for (TPrinterTable& table : FTables.Items)
        table.Fields.clear();
}

int TTableManager::GetSelectedStepCount() const
{
    int steps = 0;
    for (const TPrinterTable& table : FTables.Items)
        if (table.Selected)
            steps += table.Data.RowCount * table.Data.FieldCount;
    return steps;
}

std::wstring TTableManager::ReadTablesHeader()
{
    DrvCheck(FDriver, FDriver.GetDeviceMetrics());
    DrvCheck(FDriver, FDriver.GetECRStatus());
    const std::wstring model = FDriver.Get_UDescription();
    const std::wstring serial = FDriver.Get_SerialNumber();
    FFileName = model + L"_" + serial;
    const DateTime now = Now();
    return Format(L"%s: %s", GetRes(MessageBoxCaption), GetFileVersionInfoStr()) + L"\r\n" +
           Format(L"%s: %s; №%s", GetRes(ModelText), model, serial) + L"\r\n" +
           Format(L"%s: %s.%d (%s)", GetRes(SoftwareVersionText), FDriver.Get_ECRSoftVersion(), FDriver.Get_ECRBuild(),
                  DateToStr(FDriver.Get_ECRSoftDate())) +
           L"\r\n" + Format(L"%s: %s %s", GetRes(CurrentDateText), DateToStr(now), TimeToStr(now));
}

} // namespace tovex::ui
