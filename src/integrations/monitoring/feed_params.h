// The monitoring feed's settings: one switch, a mode, and a set of parameters in common or for each serial port. They
// are kept in "CashControl.cfg" beside the library, apart from the driver's settings.
#pragma once

#include "foundation/device_family.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tovex
{

enum class TNetProtocol
{
    npUDP = 0,
    npTCP = 1,
};

enum class TCashControlMode
{
    cmCommonParams = 0, // every port uses the first set
    cmPortParams = 1,   // each serial port has a set of its own, captioned "COM" and its number
};

struct TCashParamRec
{
    std::wstring Port = L"4000";
    std::wstring Host = L"127.0.0.1";
    std::wstring Caption;
    int Password = FactoryAdminPassword; // reads the operators' names
    int HeaderLineCount = 0;
    TNetProtocol NetProtocol = TNetProtocol::npTCP;
    bool UseTextAsWareName = false;
    int WareNameLineNumber = 0;
    std::uint32_t CashProtocol = 0; // a TCashControlProtocol value
    std::wstring PosControlReceiptSeparator;
};

inline constexpr std::size_t PortParamCount = 256;

class TCashParams
{
public:
    explicit TCashParams(std::wstring fileName = GetXmlFileName());

    // The first set, captioned "Общие", and one for each of the serial ports COM1 to COM256.
    void SetDefaults();
    void Clear() { FItems.clear(); }
    TCashParamRec& Add() { return FItems.emplace_back(); }
    std::size_t GetCount() const { return FItems.size(); }
    TCashParamRec& GetItem(std::size_t index) { return FItems.at(index); }
    const TCashParamRec& GetItem(std::size_t index) const { return FItems.at(index); }

    // Raises when the mode is per port and the port has no set.
    const TCashParamRec& GetCurrentParam(int comNumber) const;
    // Ignoring letter case.
    const TCashParamRec& ItemByCaption(std::wstring_view caption) const;

    // Keeps ItemIndex, which belongs to the page that shows the sets.
    void Assign(const TCashParams& source);

    // A missing file leaves this as it is; one that is not in the format raises.
    void LoadFromFile(const std::wstring& path);
    void SaveToFile(const std::wstring& path) const;
    // Defaults, then the file. What cannot be read is logged and leaves the defaults.
    void Load();
    // A failure is logged, and nothing else.
    void Save() const;

    static std::wstring GetXmlFileName();

    bool Enabled = false;
    int ItemIndex = 0; // the set last shown by the settings page
    TCashControlMode Mode = TCashControlMode::cmCommonParams;

private:
    friend class CashParamsFile;

    std::wstring FFileName;
    std::vector<TCashParamRec> FItems;
};

} // namespace tovex
