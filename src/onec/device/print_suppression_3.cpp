// Shift and cash documents of interface 3.x go on paper only when 1C asks for it.
#include "onec/device/device3.h"

#include "foundation/device_family.h"

namespace tovex
{
namespace
{

// Table 17 row 1 field 7: 0 prints documents, 1 does not, 2 is a mode of the device that is left alone.
constexpr int PrintingTable = 17;
constexpr int PrintingRow = 1;
constexpr int PrintingField = 7;
constexpr int PrintingOn = 0;
constexpr int PrintingOff = 1;
constexpr int PrintingKept = 2;

} // namespace

void TDevice1C3::SuppressNextDocumentPrintIfNeeded(const TInputParametersRec3& input)
{
    Log().Debug(L"SuppressNextDocumentPrintIfNeeded");
    FSavePrintStatus = ReadTableInt(PrintingTable, PrintingRow, PrintingField);
    if (input.PrintRequired)
    {
        Log().Debug(L"Print required");
        if (IsModelType2(GetModelID()))
            return;
        Log().Debug(L"Enable Document Print");
        if (FSavePrintStatus != PrintingOn)
            WriteTableInt(PrintingTable, PrintingRow, PrintingField, PrintingOn);
        return;
    }
    try
    {
        if (IsModelType2(GetModelID()))
            return;
        Log().Debug(L"Suppress Document Print");
        if (FSavePrintStatus != PrintingKept)
            WriteTableInt(PrintingTable, PrintingRow, PrintingField, PrintingOff);
    }
    catch (const std::exception&)
    {
        // A device that cannot switch printing off prints the document: nothing is lost.
    }
}

void TDevice1C3::RestoreNextDocumentPrintIfNeeded(const TInputParametersRec3& input)
{
    Log().Debug(L"RestoreNextDocumentPrintIfNeeded");
    if (!input.PrintRequired && IsModelType2(GetModelID()))
        return;
    if (input.PrintRequired)
        Log().Debug(L"Print required");
    // The document is done: a setting that cannot be read or put back must not fail it, and is owed instead.
    std::optional<int> current;
    TStepsAfterDocument(*this).Run(L"Error reading printing option",
                                   [&] { current = ReadTableInt(PrintingTable, PrintingRow, PrintingField); });
    if (current != FSavePrintStatus)
        RestoreSettings({{PrintingTable, PrintingRow, PrintingField, FSavePrintStatus, L"printing option"}});
}

void TDevice1C3::PrintSuppressible(const TInputParametersRec3& input, const std::function<void()>& print)
{
    SuppressNextDocumentPrintIfNeeded(input);
    try
    {
        print();
    }
    catch (...)
    {
        RestoreNextDocumentPrintIfNeeded(input);
        throw;
    }
    RestoreNextDocumentPrintIfNeeded(input);
}

} // namespace tovex
