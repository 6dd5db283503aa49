// The customer's QR display, a small serial device that shows a QR code and two lines of text, as during a fast
// payment. It speaks ASCII lines: "[", the command, "]", the data in UTF-8, CR LF; each request gets an answer line.
#pragma once

#include "devicelink/byte_port.h"
#include "devicelink/connection_params.h"

#include <memory>
#include <string>

namespace tovex
{

class IQrDisplay
{
public:
    virtual ~IQrDisplay() = default;

    virtual void ShowQr(std::wstring_view text) = 0;
    virtual void SetText1(std::wstring_view text) = 0;
    virtual void SetText2(std::wstring_view text) = 0;
    virtual void ClearScreen() = 0;
    virtual void SwitchOff() = 0;
    virtual std::wstring ReadSerialNumber() = 0;
    virtual std::wstring ReadVersion() = 0;
};

// Opens the port for each command and closes it after the answer.
class TQirexDisplay final : public IQrDisplay
{
public:
    static constexpr int ByteTimeoutMs = 1000;
    static constexpr int AnswerTimeoutMs = 2000;

    TQirexDisplay(int portNumber, int baudRate);
    ~TQirexDisplay() override;

    void ShowQr(std::wstring_view text) override { SendCommand("QL", Encode(text)); }
    void SetText1(std::wstring_view text) override { SendCommand("T1", Encode(text)); }
    void SetText2(std::wstring_view text) override { SendCommand("T2", Encode(text)); }
    void ClearScreen() override { SendCommand("CQ", {}); }
    void SwitchOff() override { SendCommand("OFF", {}); }
    std::wstring ReadSerialNumber() override;
    std::wstring ReadVersion() override;

    static std::string Encode(std::wstring_view text);
    // What the answer line holds after its first "]".
    std::string SendCommand(std::string_view command, std::string_view data);

private:
    void Send(std::string_view line);
    std::string Read();

    TConnectionParams FParams;
    std::unique_ptr<ISerialPort> FPort;
};

} // namespace tovex
