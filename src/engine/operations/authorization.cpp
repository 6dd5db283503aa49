#include "engine/operations/authorization.h"

#include "engine/models/printer_model.h"
#include "engine/operations/tables.h"
#include "foundation/auth_key_file.h"
#include "foundation/byte_text.h"
#include "foundation/cipher.h"
#include "foundation/installation_keys.h"
#include "foundation/translation.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

constexpr std::size_t KeySize = 16;
constexpr std::size_t UinSize = 8;

// Where the device keeps its UIN, as decimal text.
constexpr int UinTable = 23;
constexpr int UinRow = 1;
constexpr int UinField = 11;

// The only key that can be written: one of exactly 16 bytes.
Bytes NewAuthKey(const TDriverState& state)
{
    Bytes key = HexToStr(state.AuthKey);
    if (key.size() != KeySize)
        InvalidProp(L"AuthKey");
    return key;
}

std::uint64_t ReadUin(TFiscalPrinter& printer)
{
    printer.TableNumber = UinTable;
    printer.RowNumber = UinRow;
    printer.FieldNumber = UinField;
    printer.Check(ReadTable(printer));
    const std::wstring text = Trim(printer.ValueOfFieldString);
    const std::optional<std::int64_t> uin = IsDigits(text) ? TryStrToInt64(text) : std::nullopt;
    if (!uin)
        RaiseError(DriverCode::Unknown, GetRes(Translatable(L"Некорректный uin")));
    return static_cast<std::uint64_t>(*uin);
}

// Makes the next command identify the device again, for its abilities may have changed with the key.
void ForgetIdentification(TFiscalPrinter& printer)
{
    printer.DeviceMetricsRead = false;
    printer.ExDeviceMetricsRead = false;
    printer.ModelIdentified = false;
}

// The key and the UIN, the first key in the clear and a later one under the key that it replaces.
int SendNewKey(TFiscalPrinter& printer, bool replacing)
{
    const Bytes key = NewAuthKey(printer);
    const std::uint64_t uin = ReadUin(printer);
    Bytes keyAndUin = key;
    Append(keyAndUin, ByteWriter().WriteInt(static_cast<std::int64_t>(uin), UinSize).Data());

    CommandBuilder command = printer.BareCommand(Cmd::WriteAuthKey);
    if (replacing)
        command.Data(AESEncrypt(PKCS7Padding(keyAndUin), GetAuthKey(printer)));
    else
        command.Fixed(keyAndUin, 2 * KeySize);
    const int result = printer.Send(command);
    if (result != DriverCode::Success)
        return result;

    SaveAuthKey(key);
    printer.SavedAuthKey.clear();
    ForgetIdentification(printer);
    return result;
}

} // namespace

int ReadRandomSequence(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::ReadRandomSequence);
}

int Authorization(TFiscalPrinter& printer, ByteView proof)
{
    return printer.Send(printer.Command(Cmd::Authorization).Fixed(proof, KeySize));
}

Bytes AuthorizationProof(ByteView challenge, ByteView command, ByteView key)
{
    Bytes message = ToBytes(challenge.first(std::min(challenge.size(), KeySize)));
    message.push_back(static_cast<Byte>(command.size()));
    Append(message, command);
    const Bytes encrypted = AESEncrypt(PKCS7Padding(message), key);
    return Bytes(encrypted.end() - KeySize, encrypted.end());
}

int SendAuth(TFiscalPrinter& printer, ByteView command)
{
    if (!printer.GetPrinterModel().GetCapAuthorization())
        return printer.Send(command);
    if (const int result = ReadRandomSequence(printer))
        return result;
    const Bytes proof = AuthorizationProof(printer.RandomSequence, command, GetAuthKey(printer));
    if (const int result = Authorization(printer, proof))
        return result;
    return printer.Send(command);
}

Bytes GetAuthKey(TFiscalPrinter& printer)
{
    if (printer.AuthKeyStorageType == 0)
        return HexToStr(printer.AuthKey);
    if (printer.SavedAuthKey.empty())
        printer.SavedAuthKey = ReadAuthKey();
    return printer.SavedAuthKey;
}

int WriteAuthKey(TFiscalPrinter& printer)
{
    return SendNewKey(printer, false);
}

int RewriteAuthKey(TFiscalPrinter& printer)
{
    return SendNewKey(printer, true);
}

int ResetAuthKey(TFiscalPrinter& printer)
{
    const int result = printer.Send(
        printer.BareCommand(Cmd::ResetAuthKey).Fixed(GetInstallationKey(InstallationKey::AuthKeyResetCode), 4));
    if (result == DriverCode::Success)
        ForgetIdentification(printer);
    return result;
}

// A key of any other length would leave the store holding nothing that a device could take, so it is refused and
// the store is left as it was.
int SaveAuthKey(TFiscalPrinter& printer)
{
    printer.ClearResult();
    SaveAuthKey(NewAuthKey(printer));
    printer.AuthKey.clear();
    printer.SavedAuthKey.clear();
    GetAuthKey(printer);
    return printer.ClearResult();
}

int DeleteAuthKey(TFiscalPrinter& printer)
{
    return printer.ClearResult();
}

} // namespace tovex
