// The client of a network pin-pad: a card operation is run by writing its parameters into the terminal's registers,
// starting it by writing its type, and polling the status register until it has finished.
#pragma once

#include "platform/currency.h"
#include "platform/socket.h"

#include <optional>
#include <string>

namespace tovex
{

// The registers' operation types.
namespace PinpadOperations
{
enum : int
{
    Payment = 1,
    Refund = 3,
};
} // namespace PinpadOperations

// The text of a result code or finish code.
std::wstring PinpadErrorToDescription(int code);

// Serves one operation of one thread, over one connection that the first request opens.
class TPinpadPevra
{
public:
    static constexpr int DefaultPort = 10100;
    static constexpr int ConnectTimeout = 20'000; // ms

    std::wstring Host;
    int Port = DefaultPort;
    int AnswerTimeout = 0;    // ms, for each phase of waiting in Transaction
    int ReadTimeout = 20'000; // ms, for each byte of an answer

    // Opens the connection unless it is still open: a terminal may close it between two requests of an operation.
    void Connect();
    void Disconnect() { FClient.reset(); }

    // The answer's data; a result other than 0 raises with its text.
    Bytes SendCommand(ByteView body);
    Bytes ReadRegister(int number);
    void SetRegister(int number, ByteView value);

    std::wstring ReadModelName();
    std::wstring ReadProtocolVersion();
    int ReadOperationStatus();
    std::int64_t ReadOperationFinishCode();
    std::wstring ReadRRN();
    std::wstring ReadSlip();
    void WriteOperationType(int type);
    void WriteOperationSum(Currency amount);
    void WriteCurrencyCode();
    void WriteRRN(std::int64_t number);

    // One card operation. The RRN of a refund goes in; the terminal's RRN and slip come back.
    void Transaction(int operationType, Currency amount, std::wstring& rrn, std::wstring& slip);

private:
    bool Connected();
    void Write(ByteView data);
    Bytes Read(std::size_t count);
    void WaitUntilIdle(std::wstring_view timeoutText);

    std::optional<TcpSocket> FClient;
};

} // namespace tovex
