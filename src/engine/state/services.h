// The arguments and results of tables, raw transfers, peripherals and payment services.
#pragma once

#include "foundation/device_records.h"
#include "platform/bytes.h"
#include "platform/currency.h"

#include <cstdint>
#include <string>

namespace tovex::state
{

struct TableAccess
{
    int TableNumber = 0;
    std::wstring TableName;
    int RowNumber = 0;
    int FieldNumber = 0;
    std::wstring FieldName;
    bool FieldType = false; // true for a text field
    int FieldSize = 0;
    int MINValueOfField = 0;
    int MAXValueOfField = 0;
    std::wstring ValueOfFieldString;
};

struct RawTransfer
{
    Bytes TransferBytes;
    Bytes RxData; // the last answer: code, error byte and data
    int DeviceCode = 0;
    Bytes DataBlock;
    std::uint16_t DataBlockNumber = 0;
    int DataBlockSize = 0;
    int DataLength = 0;
    int DataOffset = 0;

    int OperationType = 0;
    int OperationCode = 0;
    int RequestType = 0;
    int ReadTimeout = 0;
    int AccType = 0;
    int Address = 0;
    int WrittenByte = 0;
    int ReadByte = 0;

    std::wstring URL;
    int PingTime = 0;
    int PingResult = 0;
};

struct CashHandling
{
    int DrawerNumber = 0;
    int CashAcceptorPollingMode = 0;
    int Poll1 = 0;
    int Poll2 = 0;
    int BanknoteType = 0;
    int BanknoteCount = 0;
    TBanknotes Banknotes{};
};

struct FuelDispenser
{
    int TRKNumber = 0;
    int RKNumber = 0;
    int StatusRK = 0;
    std::wstring StatusRKDescription;
    int EmergencyStopCode = 0;
    std::wstring EmergencyStopCodeDescription;
    int DozeInMilliliters = 0;
    Currency DozeInMoney;
    int CurrentDozeInMilliliters = 0;
    Currency CurrentDozeInMoney;
    int SlowingInMilliliters = 0;
    bool Motor = false;
    bool Pistol = false;
    bool RoughValve = false;
    bool SlowingValve = false;
    bool IsCheckClosed = false;
    bool IsCheckMadeOut = false; // also tells that binding a marking code brought the results of a check
};

struct MarkingScanner
{
    int MCScannerComNumber = 0;
    bool MCScannerAutoSendMCStatus = false;
    int MCScannerDeviceType = 0;
    std::wstring MCScannerDeviceName;
    int MCScannerFirmwareVersion = 0;
    int MCScannerHardwareVersion = 0;
    std::wstring MCScannerStatusHex;
    std::wstring MCScannerKeyHex;
};

struct OnlinePayment
{
    int OPSystem = 0;
    int OPTransactionType = 0;
    int OPTransactionStatus = 0;
    int OPBarcodeInputType = 0;
    std::wstring OPIdPayment;
    int OPRequisiteNumber = 0;
    std::wstring OPRequisiteValue;
    std::wstring Token;
};

struct FastPayment
{
    std::wstring TolMarServerURL;
    int TolMarProcessingID = 0;
    std::wstring TolMarKDevice;
    std::wstring TolMarCashRegisterCode;
    std::wstring TolMarParamName;
    std::wstring TolMarParamValue;

    std::wstring TolMarClientPaymentID;
    std::wstring TolMarProcessingPaymentID;
    std::wstring TolMarServerPaymentID;
    int TolMarPayStatus = 0;
    bool TolMarIsStatusFinal = false;
    int TolMarErrorCode = 0;
    std::wstring TolMarErrorMessage;
    std::wstring TolMarProcessingResponse;

    bool TolMarUseQRDisplay = false;
    int QRDisplayPortNumber = 0;
    std::wstring QRDisplayText;
};

struct FastPaymentLogin
{
    std::wstring SbpLogin;
    std::wstring SbpPassword;
    std::wstring SbpINN;
};

struct Enquiries
{
    std::wstring MethodName;
    std::wstring PropertyName;
    int ErrorCode = 0;
    int ModelParamIndex = 0;
    int ParameterNumber = 0;
    std::wstring ParameterValue;

    int CommandCode = 0;
    std::wstring CommandName;
    int CommandTimeout = 0;
    int CommandDefTimeout = 0;
};

} // namespace tovex::state
