// The parameters of a logical device of the 1C interface.
#pragma once

#include <array>
#include <string>

namespace tovex
{

using T1CTax = std::array<float, 4>;
using T1CPayNames = std::array<std::wstring, 3>;
using TTaxNames = std::array<std::wstring, 6>;

struct TCashierRec
{
    std::wstring CashierName;
    int CashierPass = 0;
};

using TCashiers = std::array<TCashierRec, 30>;

struct T1CDriverParams
{
    int Port = 0;
    int Speed = 0;
    std::wstring UserPassword;
    std::wstring AdminPassword;
    int Timeout = 0;
    std::wstring RegNumber;
    std::wstring SerialNumber;
    T1CTax Tax{};
    bool CloseSession = false;
    bool EnableLog = false;
    T1CPayNames PayNames;
    TCashiers Cashiers;
    bool PrintLogo = false;
    int LogoSize = 0;
    int ConnectionType = 0;
    std::wstring ComputerName;
    std::wstring IPAddress;
    int TCPPort = 0;
    int ProtocolType = 0;
    bool BufferStrings = false;
    int Codepage = 0;
    int BarcodeFirstLine = 0;
    int QRCodeHeight = 0;
};

} // namespace tovex
