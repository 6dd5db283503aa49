// Logical devices: numbered and named connection presets, kept in the registry.
#pragma once

#include "foundation/params_1c.h"
#include "platform/registry.h"

namespace tovex
{

struct LogicDeviceFields
{
    std::wstring LDName;
    int LDNumber = 0;
    int LDConnectionType = 0;
    int LDProtocolType = 0;
    int LDComNumber = 1;
    int LDBaudRate = 1;
    int LDTimeout = 0;
    std::wstring LDComputerName;
    std::wstring LDIPAddress;
    bool LDUseIPAddress = false;
    int LDTCPPort = 7778;
    std::wstring LDEscapeIP;
    int LDEscapePort = 0;
    int LDEscapeTimeout = 0;
    int LDSysAdminPassword = 0;

    // These are never stored.
    int LDCharLineLength = 0; // 0 until it has been read from the device
    int LDTaxPassword = 0;    // devices leave the factory with eight zeros
    bool LDIsEnteredTaxPassword = false;

    // What the 1C interface keeps of the device while the list lasts.
    int LD1CUserPassword = 0;
    int LD1CAdminPassword = 0;
    bool LD1CIsFiscalCheck = false;
    bool LD1CIsReturnCheck = false;
    bool LD1CIsOpenedCheck = false;
    T1CTax LD1CTax{};
    bool LD1CCloseSession = false;
    int LD1CNonFiscalCheckNumber = 0;
    std::wstring LD1CSerialNumber;
    int LD1CLineLength = 0;
    bool LD1CTaxProgrammed = false;
    T1CPayNames LD1CPayNames;
    bool LD1CPayProgrammed = false;
    bool LD1CCapOpenCheck = false;
    bool LD1CCapGetShortECRStatus = false;
    bool LD1CPrintLogo = false;
    int LD1CLogoSize = 0;
};

struct TLogicDevice : LogicDeviceFields
{
    // Where the device was last loaded from or saved to; no name when neither has happened.
    RegistryRoot RootKey = RegistryRoot::CurrentUser;
    std::wstring KeyName;
};

// The devices in order of their numbers. Its own fields are the editing record, which the operations copy from and to
// a device. A failed check raises DriverCode::InvalidProperty and changes nothing.
class TLogicDevices : public LogicDeviceFields
{
public:
    int GetCount() const { return static_cast<int>(FItems.size()); }
    // Null when there is none. The pointer lasts until the list changes.
    TLogicDevice* ItemByNumber(int number);
    int GetFreeNumber() const;

    // Fetches the device at LDIndex.
    void EnumLD();
    // These address the device LDNumber.
    void GetParamLD();
    void SetParamLD();
    void DeleteLD();
    // These point LDIndex and LDNumber at the active and at the new device.
    void GetActiveLD();
    void AddLD();

    // Leaves at least one device, fetched and active, even when it raises.
    void Load(int storageType);
    void Save(int storageType);

    int LDIndex = 0;
    int ActiveLDNumber = 0;

private:
    TLogicDevice NewDevice() const;
    void ReadDevices(RegistryRoot root);
    void SelectLoadedDevice();
    void CheckParams() const;
    void Sort();

    bool ValidLDIndex() const { return LDIndex >= 0 && LDIndex < GetCount(); }
    std::optional<int> FindIndex(int number) const;
    int IndexOf(int number, std::wstring_view propertyName) const;
    void DeviceToParams(const TLogicDevice& device);
    void ParamsToDevice(TLogicDevice& device) const;

    std::vector<TLogicDevice> FItems;
};

} // namespace tovex
