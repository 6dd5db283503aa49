// Data that 1C passes between a PIOT module and the fiscal storage, through the main object as they are.
#include "onec/device/device3.h"

namespace tovex
{

// Passes data from 1C to the driver's PIOT calls and hands the answer back. Each method loads its
// input into properties of the shared driver object, runs one driver command under Check, and
// reads the results from the same object, so nothing else may use the driver in between. The
// challenge and DKMsg methods empty their outputs first, while encryption and decryption replace
// the output only after success.
void TDevice1C3::FNPiotEncryptData(std::wstring_view incoming, std::wstring& output) const
{
    const DriverClient& driver = GetDriver();
    driver.Set_EncryptionDataArray(incoming);
    Check(driver.EncryptData());
    output = driver.Get_EncryptionDataArray();
}

void TDevice1C3::FNPiotDecryptData(std::wstring_view incoming, std::wstring& output) const
{
    const DriverClient& driver = GetDriver();
    driver.Set_EncryptionDataArray(incoming);
    Check(driver.DecryptData());
    output = driver.Get_EncryptionDataArray();
}

void TDevice1C3::PiotSetChallenge(std::wstring_view incoming, std::wstring& output) const
{
    const DriverClient& driver = GetDriver();
    // Cleared before the command, so a failed Check leaves the caller an empty answer, not an old
    // one. The input must not be a view of this same string, because it is read only after the
    // clearing.
    output.clear();
    driver.Set_EncryptionDataArray(incoming);
    driver.Set_EncryptionDataHeaderFlag(true);
    driver.Set_EncryptionDataHeaderType(false);
    Check(driver.PiotSetChallenge());
    output = driver.Get_EncryptionDataArray();
}

void TDevice1C3::PiotCheckChallenge(std::wstring_view incoming, std::wstring& output) const
{
    const DriverClient& driver = GetDriver();
    output.clear();
    driver.Set_EncryptionDataArray(incoming);
    driver.Set_EncryptionDataHeaderFlag(true);
    Check(driver.PiotCheckChallenge());
    output = driver.Get_EncryptionDataArray();
}

void TDevice1C3::PiotSetDKMsg(std::wstring_view requestPart, std::wstring_view hash,
                              std::wstring& binaryStructure) const
{
    const DriverClient& driver = GetDriver();
    binaryStructure.clear();
    driver.Set_RequestPart(requestPart);
    driver.Set_Hash(hash);
    Check(driver.PiotSetDKMsg());
    binaryStructure = driver.Get_BinaryStructure();
}

void TDevice1C3::PiotGetDKMsg(std::wstring_view binaryStructure, std::wstring& requestPart, std::wstring& arrayNumbers,
                              std::wstring& hash) const
{
    const DriverClient& driver = GetDriver();
    // All three outputs are emptied together, so a failure cannot leave a new part beside an old
    // hash.
    requestPart.clear();
    arrayNumbers.clear();
    hash.clear();
    driver.Set_BinaryStructure(binaryStructure);
    Check(driver.PiotGetDKMsg());
    requestPart = driver.Get_RequestPart();
    arrayNumbers = driver.Get_ArrayNumbers();
    hash = driver.Get_Hash();
}

} // namespace tovex
