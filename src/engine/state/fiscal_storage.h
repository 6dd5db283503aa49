// The fiscal storage: its status, documents and tags, and the checks of marking codes.
#pragma once

#include "platform/bytes.h"
#include "platform/currency.h"
#include "platform/date_time.h"

#include <cstdint>
#include <string>

namespace tovex::state
{

struct StorageStatus
{
    int FNLifeState = 0;
    int FNCurrentDocument = 0;
    int FNDocumentData = 0;
    int FNSessionState = 0;
    int FNWarningFlags = 0;
    std::wstring FNSoftVersion;
    int FNSoftType = 0;
    std::wstring FNImplementation;
    int FNOSUSupportStatus = 0;
    int FN5YearResource = 0;
    int FN30DayResource = 0;

    int InfoExchangeStatus = 0;
    int MessageState = 0;
    int MessageCount = 0;
    int MessageNumber = 0;
    int FreeMemorySize = 0;
    int ConnectionStatus = 0;
};

struct Registration
{
    std::wstring KKTRegistrationNumber;
    int TaxType = 0;
    int WorkMode = 0;
    int WorkModeEx = 0;
    std::wstring INNOFD;
    int RegistrationReasonCode = 0;
    int RegistrationReasonCodeEx = 0;
    int ReportTypeInt = 0;
};

struct FiscalDocument
{
    int DocumentType = 0;
    Bytes DocumentData;
    int DocumentSize = 0;
    int DocumentCount = 0;
    int ReceiptNumber = 0;
    int FiscalSign = 0;
    bool OFDTicketReceived = false;
    DateTime Date2;
    DateTime Time2;

    int RequestDocumentType = 0;
    int FirstDocumentNumber = 0;
    int LastDocumentNumber = 0;
    int FNArchiveType = 0;
    bool MarkingOnly = false;
    std::wstring DBFilePath;
    int DBDocType = 0;
};

struct TagValues
{
    Bytes TLVData;
    int TagID = 0;
    int TagNumber = 0;
    int TagType = 0;
    std::wstring TagDescription;
    int TagValueLength = 0;
    int TagValueInt = 0;
    std::wstring TagValueStr;
    Bytes TagValueBin;
    bool TagValueVLNRefused = false; // the last TagValueVLN was no number, so TagValueBin is not what it gave
    Currency TagValueFVLN;
    double TagValueFVLND = 0;
    DateTime TagValueDateTime;
    bool ShowTagNumber = false;
    std::wstring UserAttributeName;
    std::wstring UserAttributeValue;
};

struct MarkingCheck
{
    std::wstring GTIN;
    int MarkingType = 0;
    int MarkingType2 = 0;
    int MarkingTypeEx = 0;
    int ItemStatus = 0;
    int CheckItemMode = 0;
    int CheckItemLocalResult = 0;
    int CheckItemLocalError = 0;
    int KMServerCheckingStatus = 0;
    int KMServerErrorCode = 0;
    int ItemSaleServerAllowed = 0;
    int SymbolicType = 0;
    int ProcessingCode = 0;
    bool MCOSUSign = false;
    bool MCCheckWithOSU = false;

    int MCCheckStatus = 0;
    int MCNotificationStatus = 0;
    int MCCommandFlags = 0;
    int MCCheckResultSavedCount = 0;
    int MCRealizationCount = 0;
    int MCStorageSize = 0;

    int NotificationCount = 0;
    int NotificationNumber = 0;
    int NotificationSize = 0;
    int CheckSum = 0;
};

struct StorageExtras
{
    int FNMarkingFillPercentage = 0;
    Bytes FiscalSignOFD;
    std::wstring TagValueVLN; // the decimal text last written; its bytes are in TagValueBin
    Bytes RandomSequence;     // the device's challenge for an authorization
};

// The last record read from the marking-code event log. Its moments are kept as the device sends them.
struct MarkingEvent
{
    int EventType = 0;
    Bytes Code;
    int MarkingCodeType = 0;
    std::int64_t AddingDateTime = 0;

    std::int64_t LocalCheckDateTime = 0;
    std::int64_t OnlineCheckRequestDateTime = 0;
    std::int64_t OnlineCheckResponseDateTime = 0;
    int LocalCheckStatus = 0;
    int OnlineRequestStatus = 0;
    int OnlineResponseStatus = 0;
    int Tag2106 = 0;

    std::int64_t FormingDateTime = 0;
    int FDNumber = 0;
    int FDStatus = 0;
    bool ViolationFlag = false;
};

struct DataEncryption
{
    std::wstring EncryptionDataArray;
    int EncryptionDataArraySize = 0;
    bool EncryptionDataHeaderFlag = false;
    bool EncryptionDataHeaderType = false;

    int TSPIOTEventsCount = 0;
    std::wstring TSPIOTEventsList;
    std::wstring RequestPart;
    std::wstring Hash;
    std::wstring BinaryStructure;
    std::wstring ArrayNumbers;
};

} // namespace tovex::state
