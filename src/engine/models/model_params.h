// The parameters that every device model has: their numbers, names, descriptions and defaults. This catalogue is
// constant and shared; a model keeps only the values in which it differs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovex
{

// Hosts know these numbers. ID, ModelID and Name stand for the model's own data and are not in the catalogue.
enum class ModelParam : int
{
    CapJrnSensor = 1,
    CapJrnOpticalSensor = 2,
    CapJrnLeverSensor = 3,
    CapRecSensor = 4,
    CapRecOpticalSensor = 5,
    CapRecLeverSensor = 6,
    CapSlpDocumentHiSensor = 7,
    CapSlpDocumentLoSensor = 8,
    CapCoverSensor = 9,
    CapEKLZOverflowSensor = 10,
    CapTaxCalc = 11,
    TaxCalcField = 12,
    CapCashDrawerAsPresenter = 13,
    CapCashDrawerSensor = 14,
    CapPrsPaperInSensor = 15,
    CapPrsPaperOutSensor = 16,
    CapPresenter = 17,
    CapPresenterCommands = 18,
    CapBillAcceptor = 19,
    CapSlip = 20,
    CapNonfiscalDocument = 21,
    CapJournal = 22,
    CapTaxKeyboard = 23,
    Font1Width = 24,
    Font2Width = 25,
    SwapLineBytes = 26,
    FirstDrawLine = 27,
    CapBrunvel = 28,
    InnDigitCount = 29,
    RnmDigitCount = 30,
    ID = 31,
    ModelID = 32,
    Name = 33,
    CapEJournal = 34,
    CapCutterPresent = 35,
    DefaultTaxPassword = 36,
    DefaultSysPassword = 37,
    LongRnmDigitCount = 38,
    LongSerialDigitCount = 39,
    CapTaxPasswordLock = 40,
    CapInnLeadingZeros = 41,
    CapRnmLeadingZeros = 42,
    BluetoothTableNumber = 43,
    CapAltProtocol = 44,
    CapWrapNonFiscalString = 45,
    CapWrapWithFontNonFiscapString = 46,
    CapWrapFiscalString = 47,
    CapWrapWithFontFiscalString = 48,
    CapChiefCashier = 49,
    CapLastPrintResult = 50,
    CapLoadBlockGraphics = 51,
    CapErrorDescription = 52,
    MaxCmdLength = 53,
    CapPrintFlagsGraphics = 54,
    MaxLineWidth = 55,
    CapRecSensorVert = 56,
    CapSKNO = 57,
    CapDrawScale = 58,
    Cap2DBarcode = 59,
    CapEJ5 = 61,
    CapGraphics512 = 62,
    MaxLineWidth512 = 63,
    MaxLineCount512 = 64,
    HeaderTableNumber = 65,
    TrailerTableNumber = 66,
    HeaderStartRow = 67,
    TrailerStartRow = 68,
    NumHeaderLines = 69,
    NumTrailerLines = 70,
    CapFN = 71,
    FSTableNumber = 72,
    OFDTableNumber = 73,
    CapEoD = 74,
    EmbeddedTableNumber = 75,
    FFDVersionTableNumber = 76,
    FFDVersionFieldNumber = 77,
    CapTagAutoPrint = 78,
    Cap2DBarcodeFooter = 79,
    CapFN11 = 80,
    CapCorrectionAsRec = 81,
    CapExtendedErrorCode = 82,
    CapFDExtendedAnswer = 83,
    CapAuthorization = 84,
    CapSupportNDS = 85,
    CapSupportFFD2025 = 86,
    CapBuildForDev = 87,
    TSPIOTSupported = 88,

    // A register's name has one of these numbers plus the number of the register.
    OperRegNumber = 1000,
    CashRegNumber = 2000,
    CashRegNumberEx = 3000,
};

// Some registers are named differently on devices with a fiscal storage.
enum class RegisterWording
{
    FiscalStorage,
    FiscalMemory,
};

ModelParam RegisterParam(ModelParam kind, int registerNumber);

// Whether the parameter is the name of a register that has both wordings.
bool HasTwoWordings(ModelParam id);

// The catalogue is in the order of the numbers. An index outside it raises.
int ModelParamTotal();
ModelParam ModelParamAt(int index);

std::optional<ModelParam> FindModelParam(std::wstring_view name);

// Nothing for a number that is not in the catalogue.
std::optional<std::wstring> ModelParamText(ModelParam id);
std::optional<std::wstring> ModelParamDefault(ModelParam id, RegisterWording wording);

} // namespace tovex
