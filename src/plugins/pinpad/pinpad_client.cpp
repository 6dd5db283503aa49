/*
 * Turns each register read or write into one length-prefixed request over TCP and reads its answer
 * before the next one goes out. SendCommand carries them all and opens the connection on demand,
 * so callers need not connect first. Transaction strings the register calls into a card operation:
 * wait for idle, write the parameters, write the type last, wait again, then read the outcome.
 * FClient is the state the requests share; a failed read empties it, and the next request connects
 * anew.
 */
#include "plugins/pinpad/pinpad_client.h"

#include "foundation/binary.h"
#include "foundation/logger.h"
#include "foundation/translation.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/numbers.h"

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TPinpadPevra");

// First byte of a request body. A read is this byte and the register number as a word, three bytes
// in all; a write adds the value after them.
constexpr Byte ReadRequest = 0xF0;
constexpr Byte WriteRequest = 0xF1;

// The terminal's registers.
namespace Registers
{
enum : int
{
    ModelName = 1,
    ProtocolVersion = 2,
    // Writing this register starts the operation, so the sum, the currency and a refund's RRN must
    // be in place before it.
    OperationType = 3,
    OperationSum = 4,
    CurrencyCode = 5,
    OperationStatus = 7,
    FinishCode = 8,
    RRN = 9,
    Slip = 10,
};
} // namespace Registers

constexpr std::size_t SumSize = 6; // BCD bytes: twelve digits of kopecks
constexpr std::size_t RRNSize = 6;
constexpr Byte RoubleCode[] = {0x06, 0x43}; // 643 in BCD
// The length field of an answer counts these two result bytes together with the data.
constexpr std::size_t ResultSize = 2;

// Serves both the result word of a single request and the finish code of a whole operation; the
// latter is 64 bits wide, hence the parameter's type.
[[noreturn]] void RaisePinpadError(std::int64_t code)
{
    throw Exception(Format(L"Pinpad error: %d, %s", code, PinpadErrorToDescription(static_cast<int>(code))));
}

} // namespace

std::wstring PinpadErrorToDescription(int code)
{
    switch (code)
    {
    case 0x1000:
        return GetRes(L"Ошибка пинпада - отмена пользователем");
    case 0x1001:
        return GetRes(L"Ошибка пинпада - таймаут");
    case 0x1002:
        return GetRes(L"Ошибка пинпада - ошибка обработки карты");
    case 0x1003:
        return GetRes(L"Ошибка пинпада - Ошибка связи с хостом");
    case 0x3001:
        return GetRes(L"Ошибка хоста - Неверные данные");
    case 0x3002:
        return GetRes(L"Ошибка хоста - Ошибка авторизации");
    case 0x3003:
        return GetRes(L"Ошибка хоста - ошибка разбора запроса");
    case 0x3004:
        return GetRes(L"Ошибка хоста - ошибка от банка");
    case 0x3005:
        return GetRes(L"Ошибка хоста - дубликат транзакции");
    case 0x3006:
        return GetRes(L"Ошибка хоста - неверная сумма");
    case 0x3007:
        return GetRes(L"Ошибка хоста - неверный номер терминала");
    case 0x3008:
    case 0x3009:
        return GetRes(L"Ошибка хоста - неизвестный номер ридера");
    case 0x300A:
        return GetRes(L"Ошибка хоста - неверный код валюты");
    case 0x300B:
        return GetRes(L"Ошибка хоста - метод не поддерживается");
    case 0x300C:
        return GetRes(L"Ошибка хоста - ошибка данных ридера");
    default:
        // At least four hex digits, so that the code looks like the cases above: 0x12 shows as
        // 0012.
        return Format(GetRes(L"Ошибка пинпада - Неизвестная ошибка, %.4x"), code);
    }
}

void TPinpadPevra::Connect()
{
    Logger.Debug(L"Connect %s", Host);
    if (!Connected())
        FClient = TcpSocket::Connect(Host, Port, ConnectTimeout);
}

bool TPinpadPevra::Connected()
{
    if (!FClient)
        return false;
    // A failed probe empties FClient, so Connect sees a closed connection just as it sees one that
    // was never opened.
    try
    {
        // Once the terminal has closed the connection, a look for data raises; it does not wait.
        FClient->WaitForData(0);
        return true;
    }
    catch (const ESocketError&)
    {
        Disconnect();
        return false;
    }
}

// FClient must hold a socket here; SendCommand sees to that by calling Connect first.
void TPinpadPevra::Write(ByteView data)
{
    Logger.WriteTxData(data);
    FClient->Write(data);
}

Bytes TPinpadPevra::Read(std::size_t count)
{
    try
    {
        Bytes data = FClient->Read(count, ReadTimeout);
        Logger.WriteRxData(data);
        return data;
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Error(L"Error " + MessageOf(error));
        // After a failed read, the rest of the answer could still arrive and be taken for the
        // start of the next one. Dropping the socket rules that out.
        Disconnect();
        throw;
    }
}

Bytes TPinpadPevra::SendCommand(ByteView body)
{
    try
    {
        Connect();
        // The request's length word counts the body alone, not itself: a register read sends 3 and
        // then three bytes.
        Write(ByteWriter().WriteWord(static_cast<std::int64_t>(body.size())).WriteBytes(body).Data());
        const std::size_t length = ByteReader(Read(2)).ReadWord();
        const int result = ByteReader(Read(2)).ReadWord();
        if (result != 0)
            RaisePinpadError(result);
        // Without this check the subtraction below would wrap round for a length of 0 or 1, as
        // both operands are unsigned.
        if (length < ResultSize)
            throw Exception(Format(L"Pinpad: answer length %d", length));
        // A length of 5 leaves three bytes of data to read; a length of 2 means a bare result, and
        // no read is tried, since it would wait for bytes that do not come.
        return length > ResultSize ? Read(length - ResultSize) : Bytes();
    }
    catch (const std::exception& error)
    {
        Logger.Error(MessageOf(error));
        throw;
    }
}

Bytes TPinpadPevra::ReadRegister(int number)
{
    Logger.Debug(L"ReadRegister %.4xh", number);
    return SendCommand(ByteWriter().WriteByte(ReadRequest).WriteWord(number).Data());
}

void TPinpadPevra::SetRegister(int number, ByteView value)
{
    Logger.Debug(L"SetRegister %.4xh, %s", number, ToHex(value, L" "));
    SendCommand(ByteWriter().WriteByte(WriteRequest).WriteWord(number).WriteBytes(value).Data());
}

std::wstring TPinpadPevra::ReadModelName()
{
    Logger.Debug(L"ReadModelName");
    std::wstring name = FromAnsi(ReadRegister(Registers::ModelName));
    Logger.Debug(L"ReadModelName = %s", name);
    return name;
}

std::wstring TPinpadPevra::ReadProtocolVersion()
{
    Logger.Debug(L"ReadProtocolVersion");
    // The register's digits are read as one number, and its first two become the version: 12 gives
    // "1.2". A single digit is returned as it is.
    const std::wstring digits = Format(L"%d", BCDStrToInt2(ReadRegister(Registers::ProtocolVersion)));
    if (digits.size() < 2)
        return digits;
    std::wstring version = digits.substr(0, 1) + L"." + digits.substr(1, 1);
    Logger.Debug(L"ReadProtocolVersion = %s", version);
    return version;
}

int TPinpadPevra::ReadOperationStatus()
{
    Logger.Debug(L"ReadOperationStatus");
    const Bytes value = ReadRegister(Registers::OperationStatus);
    // An empty value counts as 0, which WaitUntilIdle takes for idle.
    const int status = value.empty() ? 0 : value[0];
    Logger.Debug(L"OperationStatus = %d", status);
    return status;
}

std::int64_t TPinpadPevra::ReadOperationFinishCode()
{
    Logger.Debug(L"ReadOperationFinishCode");
    const std::int64_t code = BCDStrToInt2(ReadRegister(Registers::FinishCode));
    Logger.Debug(L"ReadOperationFinishCode = %d", code);
    return code;
}

std::wstring TPinpadPevra::ReadRRN()
{
    Logger.Debug(L"ReadRRN");
    std::wstring rrn = Format(L"%d", BCDStrToInt2(ReadRegister(Registers::RRN)));
    Logger.Debug(L"ReadRRN = %s", rrn);
    return rrn;
}

std::wstring TPinpadPevra::ReadSlip()
{
    Logger.Debug(L"ReadSlip");
    std::wstring slip;
    // The terminal ends a line with CR alone, and each CR becomes CR LF; other characters pass
    // unchanged.
    for (const wchar_t c : FromAnsi(ReadRegister(Registers::Slip)))
        slip += c == L'\r' ? std::wstring(L"\r\n") : std::wstring(1, c);
    return slip;
}

void TPinpadPevra::WriteOperationType(int type)
{
    Logger.Debug(L"WriteOperationType %d", type);
    SetRegister(Registers::OperationType, ByteWriter().WriteByte(type).Data());
}

void TPinpadPevra::WriteOperationSum(Currency amount)
{
    Logger.Debug(L"WriteOperationSum %s", amount);
    const Bytes digits = Int64ToBCDStr2(amount.Kopecks());
    const std::size_t skip = digits.size() > SumSize ? digits.size() - SumSize : 0;
    // The register takes exactly six bytes with the number at the end: a sum that fills three BCD
    // bytes gets three zero bytes in front.
    Bytes value(SumSize - (digits.size() - skip), 0);
    value.insert(value.end(), digits.begin() + static_cast<std::ptrdiff_t>(skip), digits.end());
    SetRegister(Registers::OperationSum, value);
}

void TPinpadPevra::WriteCurrencyCode()
{
    Logger.Debug(L"WriteCurrencyCode");
    SetRegister(Registers::CurrencyCode, RoubleCode);
}

void TPinpadPevra::WriteRRN(std::int64_t number)
{
    Logger.Debug(L"WriteRRN %d", number);
    // The terminal reads the number from the first byte and wants the zeros at the end.
    SetRegister(Registers::RRN, ByteWriter().WriteFixed(Int64ToBCDStr2(number), RRNSize).Data());
}

// The status is read before the clock is looked at, so an idle terminal passes even with
// AnswerTimeout at 0, while a busy one then raises at once. There is no pause between polls; each
// is a full request and answer.
void TPinpadPevra::WaitUntilIdle(std::wstring_view timeoutText)
{
    const std::int64_t start = TickCount();
    while (ReadOperationStatus() != 0)
        if (TickCount() - start >= AnswerTimeout)
            throw Exception(std::wstring(timeoutText));
}

void TPinpadPevra::Transaction(int operationType, Currency amount, std::wstring& rrn, std::wstring& slip)
{
    // An operation still running would share its registers with this one, so nothing is written
    // until it ends.
    WaitUntilIdle(GetRes(L"Pinpad: Выполняется предыдущая операция"));
    WriteCurrencyCode();
    WriteOperationSum(amount);
    if (operationType != PinpadOperations::Payment)
    {
        // The RRN is parsed before the type is written, so text that is not a number raises while
        // no operation has started.
        const auto number = TryStrToInt64(rrn);
        if (!number)
            throw Exception(Format(L"Pinpad: RRN '%s' is not a number", rrn));
        WriteRRN(*number);
    }
    WriteOperationType(operationType);
    WaitUntilIdle(GetRes(L"Pinpad: Истекло время ожидания завершения операции"));
    // Idle means only that the operation has ended; the finish code tells how. The caller's rrn
    // and slip are left untouched when it is not 0.
    if (const std::int64_t code = ReadOperationFinishCode(); code != 0)
        RaisePinpadError(code);
    rrn = ReadRRN();
    slip = ReadSlip();
    GlobalLogger().Debug(L"Slip: " + slip);
}

} // namespace tovex
