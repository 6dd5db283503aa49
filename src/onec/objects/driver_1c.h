// The driver object of 1C's fiscal-registrar interface 1.0: logical devices opened from 1C's values arrays, over one
// main driver object of its own, and the last result that 1C reads with GetLastError.
//
// Every device method selects its device by the identifier that Open gave, which writes that device's connection
// settings into the shared main object, and then runs the device's operation. A failure never leaves the object:
// the method answers false and keeps the code and text.
#pragma once

#include "onec/objects/driver_1c_frame.h"
#include "platform/com.h"

#include <array>

namespace tovex
{

class TDriver1Cst : public TDriver1CFrame
{
public:
    // Creates the main driver object through COM; COM must be initialised on the calling thread.
    TDriver1Cst();

    bool Open(const Variant& valuesArray, std::wstring& deviceID);
    bool DeviceTest(const Variant& valuesArray, std::wstring& description, std::wstring& demoModeIsActivated);
    bool LoadLogo(const Variant& valuesArray, std::wstring_view logoFileName, bool centerLogo, int& logoSize,
                  std::wstring& description);

    // The numbers are those of the receipt and the shift just opened.
    bool OpenCheck(std::wstring_view deviceID, bool isFiscalCheck, bool isReturnCheck, bool cancelOpenedCheck,
                   int& checkNumber, int& sessionNumber);
    bool PrintFiscalString(std::wstring_view deviceID, std::wstring_view name, double quantity, double price,
                           double amount, int department, float tax);
    bool PrintFiscalString2(std::wstring_view deviceID, std::wstring_view name, double quantity, double price,
                            double amount, int department, const std::array<int, 4>& taxes);
    bool PrintNonFiscalString(std::wstring_view deviceID, std::wstring_view textString);
    // The receipt's discount is FDiscountOnCheck.
    bool CloseCheck(std::wstring_view deviceID, double cash, double payByCard, double payByCredit,
                    double payByCertificate);
    bool CancelCheck(std::wstring_view deviceID);
    bool CashInOutcome(std::wstring_view deviceID, double amount);
    bool PrintXReport(std::wstring_view deviceID);
    bool PrintZReport(std::wstring_view deviceID);
    bool CheckPrintingStatus(std::wstring_view deviceID);
    bool ContinuePrinting(std::wstring_view deviceID);
    bool OpenCashDrawer(std::wstring_view deviceID, int cashDrawerID);
    bool OpenSession(std::wstring_view deviceID);
    bool OpenShift(std::wstring_view deviceID);
    // The command's bytes travel one to a character, as the main object's TransferBytes carries them.
    bool DeviceControl(std::wstring_view deviceID, std::wstring_view txData, std::wstring& rxData);
    bool DeviceControlHex(std::wstring_view deviceID, std::wstring_view txData, std::wstring& rxData);

    // The discount on the whole receipt, which 1C sets before CloseCheck.
    double FDiscountOnCheck = 0;

protected:
    explicit TDriver1Cst(std::wstring_view className);
};

} // namespace tovex
