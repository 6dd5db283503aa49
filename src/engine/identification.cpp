// Finding out, once per connection, which model the device is and what it can do.
#include "engine/decoders/decoders.h"
#include "engine/fiscal_printer_parts.h"
#include "foundation/version.h"
#include "platform/scope.h"

namespace tovex
{

const TPrinterModel& TFiscalPrinter::GetPrinterModel()
{
    if (!ModelIdentified)
        IdentifyModel();
    return FParts->Model;
}

TPrinterModel& TFiscalPrinter::CurrentModel()
{
    return FParts->Model;
}

bool TFiscalPrinter::ProtocolAtLeast(int major, int minor) const
{
    return std::pair<int, int>(UMajorProtocolVersion, UMinorProtocolVersion) >= std::pair(major, minor);
}

int TFiscalPrinter::GetUModelValue()
{
    if (!DeviceMetricsRead)
    {
        if (UpdatingFirmware)
            RaiseError(DriverCode::FirmwareUpdateRunning);
        const Lock lock(*this);
        Check(DoSend(BareCommand(Cmd::GetDeviceMetrics)));
        DeviceMetricsRead = true;
    }
    return UModel;
}

void TFiscalPrinter::IdentifyModel()
{
    const Lock lock(*this);
    const int modelID = GetUModelValue();
    const TPrinterModels& models = GetModels();
    const TPrinterModel* listed = nullptr;
    if (ModelIndex == 0)
        listed = models.ItemByModelID(modelID);
    else if (ModelIndex > 0 && models.ValidIndex(ModelIndex - 1))
        listed = &models.GetItem(ModelIndex - 1);
    FParts->Model = listed ? *listed : TPrinterModel(modelID, UDescription);

    // What the device says of itself holds over the list, unless the user has chosen the model.
    if (ModelIndex == 0 && ProtocolAtLeast(1, 13))
        GetExDeviceMetrics();
    ModelID = FParts->Model.ModelID;
    ModelIdentified = true;

    const std::wstring rule(60, L'-');
    Logger().Debug(rule);
    Logger().Debug(L"Товекс v%s", GetFileVersionInfoStr());
    Logger().Debug(L"Модель : %d, %s ", modelID, UDescription);
    Logger().Debug(rule);
}

void TFiscalPrinter::GetExDeviceMetrics()
{
    const ScopedValue request(OperationType, ModelParametersRequest);
    Check(DoSend(BareCommand(Cmd::GetECRParams).Byte(ModelParametersRequest)));
    ExDeviceMetricsRead = true;
}

void TFiscalPrinter::ForgetDevice()
{
    ++FConnection;
    static_cast<ConnectionKnowledge&>(*this) = {};
    SummFactor = 0;
    PrintStringWidth = 0;
    DefaultFont = 0;
    CachedFields.Clear();
    ECRInput.clear();
    ECROutput.clear();
}

} // namespace tovex
