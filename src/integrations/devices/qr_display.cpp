/*
 * Exchanges one line each way with the display for every command. SendCommand opens the port, lets
 * Send write the request and Read collect the reply, and closes the port whether or not this
 * succeeds; the public show and read methods only choose the command word and convert the text.
 */
#include "integrations/devices/qr_display.h"

#include "devicelink/com_port.h"
#include "foundation/translation.h"
#include "platform/clock.h"
#include "platform/code_page.h"

namespace tovex
{

namespace
{

constexpr std::string_view LineEnd = "\r\n";

} // namespace

TQirexDisplay::TQirexDisplay(int portNumber, int baudRate)
{
    FParams.ComNumber = portNumber;
    FParams.BaudRate = baudRate;
    FParams.Timeout = AnswerTimeoutMs;
    FPort = std::make_unique<TComPort>(FParams);
}

TQirexDisplay::~TQirexDisplay()
{
    FPort->Close();
}

std::string TQirexDisplay::Encode(std::wstring_view text)
{
    return ToUtf8(text);
}

std::wstring TQirexDisplay::ReadSerialNumber()
{
    return FromUtf8(SendCommand("ID", {}));
}

std::wstring TQirexDisplay::ReadVersion()
{
    return FromUtf8(SendCommand("V", {}));
}

std::string TQirexDisplay::SendCommand(std::string_view command, std::string_view data)
{
    try
    {
        FPort->Open();
        Send("[" + std::string(command) + "]" + std::string(data));
        std::string answer = Read();
        FPort->Close();
        return answer;
    }
    catch (...)
    {
        FPort->Close();
        throw;
    }
}

void TQirexDisplay::Send(std::string_view line)
{
    // A late answer to an earlier request must not be read as the answer to this one.
    FPort->Purge();
    FPort->Write(AsBytes(std::string(line) + std::string(LineEnd)));
}

std::string TQirexDisplay::Read()
{
    FPort->Open();
    FPort->SetCmdTimeout(ByteTimeoutMs);
    std::string answer;
    const Deadline deadline(AnswerTimeoutMs);
    while (!answer.ends_with(LineEnd))
    {
        // A byte that does not come in time raises the port's error of no connection.
        answer += static_cast<char>(FPort->Read(1)[0]);
        // Checked after each byte, as a display that keeps sending without a line end would never
        // trip the byte time-out. A line whose last byte comes after the deadline counts as no
        // answer.
        if (deadline.Expired())
            throw Exception(GetRes(L"Нет ответа от дисплея QR-кода"));
    }
    answer.resize(answer.size() - LineEnd.size());
    // "[ID]123" becomes "123"; a line without "]" comes back whole.
    if (const std::size_t bracket = answer.find(']'); bracket != std::string::npos)
        answer.erase(0, bracket + 1);
    return answer;
}

} // namespace tovex
