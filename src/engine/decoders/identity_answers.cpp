// The answers that tell what a device is and what it can do.
#include "engine/decoders/answer.h"
#include "engine/decoders/decoders.h"
#include "engine/device_text.h"
#include "engine/fiscal_printer.h"
#include "engine/models/printer_model.h"
#include "foundation/binary.h"
#include "foundation/device_family.h"
#include "foundation/exchange_params.h"

namespace tovex
{
namespace
{

// Decodes what a device tells about itself: its type, its parameters, its exchange settings, its
// font sizes and the text of an error. The device type selects the model, and the parameters
// answer then overwrites values of the current model from tables that describe its bytes and bits.
// The answer to a parameters request has no fixed form, so DecodeParameters chooses the reader by
// the OperationType of the request, which must still be unchanged when the answer arrives.
struct CapabilityBit
{
    // Index of the byte within the capability block; it must stay below CapabilityBytes, as the
    // loop uses it without a check.
    int Offset;
    int Bit;
    ModelParam Param;
};

constexpr std::size_t CapabilityBytes = 8;

// Bits without a row are ignored: bit 7 of byte 4, bits 4 and 5 of byte 6, and bits 2 to 7 of byte
// 7. The order of the rows does not matter, because each one names its own byte and bit.
constexpr CapabilityBit CapabilityBits[] = {
    {0, 0, ModelParam::CapJrnSensor},
    {0, 1, ModelParam::CapRecSensor},
    {0, 2, ModelParam::CapJrnOpticalSensor},
    {0, 3, ModelParam::CapRecOpticalSensor},
    {0, 4, ModelParam::CapCoverSensor},
    {0, 5, ModelParam::CapJrnLeverSensor},
    {0, 6, ModelParam::CapRecLeverSensor},
    {0, 7, ModelParam::CapSlpDocumentHiSensor},
    {1, 0, ModelParam::CapSlpDocumentLoSensor},
    {1, 1, ModelParam::CapPresenter},
    {1, 2, ModelParam::CapPresenterCommands},
    {1, 3, ModelParam::CapEKLZOverflowSensor},
    {1, 4, ModelParam::CapEJournal},
    {1, 5, ModelParam::CapCutterPresent},
    {1, 6, ModelParam::CapCashDrawerAsPresenter},
    {1, 7, ModelParam::CapCashDrawerSensor},
    {2, 0, ModelParam::CapPrsPaperInSensor},
    {2, 1, ModelParam::CapPrsPaperOutSensor},
    {2, 2, ModelParam::CapBillAcceptor},
    {2, 3, ModelParam::CapTaxKeyboard},
    {2, 4, ModelParam::CapJournal},
    {2, 5, ModelParam::CapSlip},
    {2, 6, ModelParam::CapNonfiscalDocument},
    {2, 7, ModelParam::CapBrunvel},
    {3, 0, ModelParam::CapInnLeadingZeros},
    {3, 1, ModelParam::CapRnmLeadingZeros},
    {3, 2, ModelParam::SwapLineBytes},
    {3, 3, ModelParam::CapTaxPasswordLock},
    {3, 4, ModelParam::CapAltProtocol},
    {3, 5, ModelParam::CapWrapNonFiscalString},
    {3, 6, ModelParam::CapWrapWithFontNonFiscapString},
    {3, 7, ModelParam::CapWrapFiscalString},
    {4, 0, ModelParam::CapWrapWithFontFiscalString},
    {4, 1, ModelParam::CapChiefCashier},
    {4, 2, ModelParam::CapLastPrintResult},
    {4, 3, ModelParam::CapLoadBlockGraphics},
    {4, 4, ModelParam::CapErrorDescription},
    {4, 5, ModelParam::CapPrintFlagsGraphics},
    {4, 6, ModelParam::CapSKNO},
    {5, 0, ModelParam::CapEJ5},
    {5, 1, ModelParam::CapDrawScale},
    {5, 2, ModelParam::CapGraphics512},
    {5, 3, ModelParam::CapFN},
    {5, 4, ModelParam::CapEoD},
    {5, 5, ModelParam::CapTagAutoPrint},
    {5, 6, ModelParam::Cap2DBarcodeFooter},
    {5, 7, ModelParam::CapFN11},
    {6, 0, ModelParam::CapCorrectionAsRec},
    {6, 1, ModelParam::CapExtendedErrorCode},
    {6, 2, ModelParam::CapFDExtendedAnswer},
    {6, 3, ModelParam::CapAuthorization},
    {6, 6, ModelParam::CapSupportNDS},
    {6, 7, ModelParam::CapSupportFFD2025},
    {7, 0, ModelParam::CapBuildForDev},
    {7, 1, ModelParam::TSPIOTSupported},
};

struct ModelNumber
{
    // Width of the number in bytes. It also decides where the next number starts, so a wrong size
    // shifts all that follow.
    std::size_t Size;
    ModelParam Param;
};

// In the order of the answer. The last two are zero on devices whose answer ends before them.
constexpr ModelNumber ModelNumbers[] = {
    {1, ModelParam::Font1Width},           {1, ModelParam::Font2Width},         {1, ModelParam::FirstDrawLine},
    {1, ModelParam::InnDigitCount},        {1, ModelParam::RnmDigitCount},      {1, ModelParam::LongRnmDigitCount},
    {1, ModelParam::LongSerialDigitCount}, {4, ModelParam::DefaultTaxPassword}, {4, ModelParam::DefaultSysPassword},
    {1, ModelParam::BluetoothTableNumber}, {1, ModelParam::TaxCalcField},       {2, ModelParam::MaxCmdLength},
    {1, ModelParam::MaxLineWidth},         {1, ModelParam::MaxLineWidth512},    {2, ModelParam::MaxLineCount512},
};

// A byte each; the model keeps its own value of those that the answer lacks.
constexpr ModelParam LaterModelNumbers[] = {
    ModelParam::FSTableNumber,         ModelParam::OFDTableNumber,        ModelParam::EmbeddedTableNumber,
    ModelParam::FFDVersionTableNumber, ModelParam::FFDVersionFieldNumber,
};

// The first six bytes are required, and the name behind them may be missing. All the type and
// version values have to be stored before the model is chosen, since the choice is made from them.
void DecodeDeviceType(TFiscalPrinter& printer, Answer& answer)
{
    constexpr std::size_t MaxNameSize = 255;
    printer.UMajorType = answer.ReadByte();
    printer.UMinorType = answer.ReadByte();
    printer.UMajorProtocolVersion = answer.ReadByte();
    printer.UMinorProtocolVersion = answer.ReadByte();
    printer.UModel = answer.ReadByte();
    printer.UCodePage = answer.ReadByte();
    printer.UDescription = Translate(printer, answer.ReadDeviceText(MaxNameSize));

    printer.Model = MetricsToModel(printer.UModel, printer.UMajorType, printer.UMinorType,
                                   printer.UMajorProtocolVersion, printer.UMinorProtocolVersion);
    // Each reading of the device type sets the factor back to 1000, whatever it was before.
    printer.QuantityFactor = 1000;
    // Set last, so an answer that fails on the way does not mark the metrics as read.
    printer.DeviceMetricsRead = true;
}

void DecodeModelParameters(TFiscalPrinter& printer, Answer& answer)
{
    // The table entry has length 0, so the check is made here. The 28 bytes are 8 of capabilities
    // and 20 of numbers up to MaxLineWidth. An answer with all the numbers has 36: 3 more bytes
    // for the last two of ModelNumbers and 5 for LaterModelNumbers.
    answer.Require(28);
    TPrinterModel& model = printer.CurrentModel();

    const ByteView capabilities = answer.ReadBytes(CapabilityBytes);
    // Each row is written whether its bit is set or not, so the answer can also take a capability
    // away from the model. If byte 5 is 0x18, bits 3 and 4 turn on CapFN and CapEoD, and the other
    // six capabilities of that byte are turned off.
    for (const CapabilityBit& row : CapabilityBits)
        model.SetBoolParamValue(row.Param, TestBit(capabilities[row.Offset], row.Bit));
    // Has to follow the loop, which has just put the device's own value of CapEoD into the model.
    printer.EODEnabled = model.GetBoolParamValue(ModelParam::CapEoD);

    for (const ModelNumber& row : ModelNumbers)
        model.SetIntParamValue(row.Param, static_cast<int>(answer.ReadOptionalInt(row.Size)));
    // The check is repeated for each number, so an answer may end after any of them. The missing
    // ones are skipped and not set to zero, unlike the optional numbers above.
    for (const ModelParam param : LaterModelNumbers)
        if (!answer.AtEnd())
            model.SetIntParamValue(param, answer.ReadByte());
}

void DecodeLineTransfer(TFiscalPrinter& printer, Answer& answer)
{
    // The form depends on the RequestType that was sent: 1 brings a line number, 2 and 3 bring the
    // data of a line. With other values the answer is ignored. Only the first form needs a length
    // check, as the data may be empty.
    if (printer.RequestType == 1)
    {
        answer.Require(1);
        printer.LineNumber = answer.ReadByte();
    }
    else if (printer.RequestType == 2 || printer.RequestType == 3)
    {
        printer.LineData = ToBytes(answer.ReadRest());
    }
}

// With any other OperationType nothing is read and the state stays as it was.
void DecodeParameters(TFiscalPrinter& printer, Answer& answer)
{
    if (printer.OperationType == ModelParametersRequest)
        DecodeModelParameters(printer, answer);
    else if (printer.OperationType == LineTransferRequest)
        DecodeLineTransfer(printer, answer);
}

void DecodeExchangeParameters(TFiscalPrinter& printer, Answer& answer)
{
    // The first byte has two meanings: on Brunvel models it stands for the TCP port and is
    // converted, on the others it is stored in BaudRate as it came. The setting that does not
    // apply keeps its value.
    if (printer.CurrentModel().GetCapBrunvel())
        printer.ConnectionParams.TCPPort = DecodeTCPPort(answer.ReadByte());
    else
        printer.ConnectionParams.BaudRate = answer.ReadByte();
    printer.ConnectionParams.Timeout = ByteToTimeout(answer.ReadByte());
}

void DecodeFontMetrics(TFiscalPrinter& printer, Answer& answer)
{
    printer.PrintWidth = answer.ReadWord();
    printer.CharWidth = answer.ReadByte();
    printer.CharHeight = answer.ReadByte();
    printer.FontCount = answer.ReadByte();
}

void DecodeErrorDescription(TFiscalPrinter& printer, Answer& answer)
{
    // Cleared before the length is looked at, so an answer without text does not leave the
    // description of an earlier error behind.
    printer.ResultCodeDescription.clear();
    // The text goes to one property only. While ReadingErrorDescription is set it fills
    // ErrorDescription, and ResultCodeDescription stays empty. An answer of a single byte counts
    // as having no text and leaves ErrorDescription unchanged.
    if (answer.Size() > 1)
        (printer.ReadingErrorDescription ? printer.ErrorDescription : printer.ResultCodeDescription) =
            answer.ReadDeviceText();
}

// The lengths cover the required part only: 6 for the device type leaves out its name, and 1 for
// the error description accepts an answer without text.
constexpr Decoder Decoders[] = {
    {Cmd::GetDeviceMetrics, {6, DecodeDeviceType}},
    {Cmd::GetECRParams, {0, DecodeParameters}}, // its length depends on the request

    {Cmd::GetExchangeParam, {2, DecodeExchangeParameters}},
    {Cmd::GetFontMetrics, {5, DecodeFontMetrics}},
    {Cmd::ReadErrorDescription, {1, DecodeErrorDescription}},
};

} // namespace

std::span<const Decoder> IdentityDecoders()
{
    return Decoders;
}

} // namespace tovex
