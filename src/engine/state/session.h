// What every command leaves behind, and what the engine has learned about the device on this connection.
#pragma once

#include "foundation/device_family.h"
#include "platform/bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace tovex::state
{

// The value of a model parameter as a host reads it.
using ModelValue = std::variant<std::monostate, int, std::wstring>;

struct CommandOutcome
{
    int ResultCode = 0;
    std::wstring ResultCodeDescription;
    std::wstring ECRInput;  // the last frame sent, in hexadecimal
    std::wstring ECROutput; // the last frame received
    int OperatorNumber = 0;
    std::wstring ErrorDescription;
};

struct Passwords
{
    int Password = 0;                    // the one that commands carry
    std::optional<int> ReportedPassword; // told by a fiscalization record; see Get_Password
    int SysAdminPassword = 0;
    std::uint32_t NewPasswordTI = 0;
    std::uint32_t SCPassword = 0;
    std::uint32_t NewSCPassword = 0;
    std::wstring AuthKey;
    std::wstring NewAuthKey;
    Bytes SavedAuthKey; // as last read from the local key store
};

struct DeviceIdentity
{
    Byte UMajorType = 0;
    Byte UMinorType = 0;
    Byte UMajorProtocolVersion = 0;
    Byte UMinorProtocolVersion = 0;
    int UModel = 0;
    Byte UCodePage = 0;
    std::wstring UDescription;

    int ModelID = 0;
    int ModelParamNumber = 0;
    ModelValue ModelParamValue;
    std::wstring ModelParamDescription;

    std::wstring SerialNumber;
    std::wstring INN;
    std::wstring RNM;
    std::uint16_t ECRBuild = 0;
    std::wstring LoaderVersion;
};

// Forgotten on disconnecting.
struct ConnectionKnowledge
{
    bool DeviceMetricsRead = false;
    bool ExDeviceMetricsRead = false;
    bool ModelIdentified = false;
    bool ECRFlagsValid = false;
    bool ECRStatusRead = false; // the full status, which alone brings the firmware's build and date
    int QuantityFactor = 0;     // device units in a quantity of one; 0 until the device type is read
};

// Each value is zero until the device has been asked.
struct DeviceKnowledge
{
    TDeviceModel Model = dmUnknown;
    int SummFactor = 0;       // device units in a sum of one
    int PrintStringWidth = 0; // in characters of the default font
    int DefaultFont = 0;
    bool EODEnabled = false; // the device offers to exchange with the OFD by itself
};

// What a decoder must know about the request, because the answer does not say it.
struct PendingRequest
{
    int FECode = 0;                       // sub-code of the service command
    int BytesToRead = 0;                  // when above 0, an event answer is so many raw bytes
    bool ReadingErrorDescription = false; // the host, not the command path, asks for an error's text
    bool CheckEJConnStatus = false;       // the EKLZ is only asked whether it answers
    bool RawExchange = false;             // the host's own bytes, whose answer is taken as it comes
};

struct DriverIdentity
{
    std::uint32_t DriverMajorVersion = 0;
    std::uint32_t DriverMinorVersion = 0;
    std::uint32_t DriverRelease = 0;
    std::uint32_t DriverBuild = 0;
    std::wstring DriverVersion;
    std::uint32_t FileVersionMS = 0;
    std::uint32_t FileVersionLS = 0;
};

} // namespace tovex::state
