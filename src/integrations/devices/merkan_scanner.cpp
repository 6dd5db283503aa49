/*
 * Builds the frames of the scanner's serial protocol and takes its answers apart. A public command
 * passes its bytes to SendCommand, which opens a port for this one exchange; Exchange writes the
 * frame, checks the answer's start, checksum and error byte, and hands back only the payload,
 * whose length the reading commands then check. Failures of the port and of the answer alike reach
 * the caller as EMerkanScannerError.
 */
#include "integrations/devices/merkan_scanner.h"

#include "devicelink/serial_port.h"
#include "foundation/translation.h"
#include "platform/format.h"

#include <array>
#include <utility>

namespace tovex
{

namespace
{

constexpr Byte STX = 0x02;
constexpr int BaudRate = 115200;

namespace Command
{
constexpr std::array<Byte, 2> GetDeviceInfo{0x9E, 0x01};
constexpr std::array<Byte, 2> ReadKey{0xAB, 0x00};
constexpr std::array<Byte, 2> SendMCStatus{0xAA, 0x01};
} // namespace Command

constexpr std::size_t DeviceInfoSize = 5;
constexpr std::size_t KeySize = 16;
constexpr std::size_t AnswerHeaderSize = 2; // a byte that is not read, and the error byte

// Exchange looks up non-zero codes only, so it never uses the entry for 0.
constexpr std::pair<Byte, std::wstring_view> ErrorTexts[] = {
    {0x00, Translatable(L"Ошибок нет")},
    {0x02, Translatable(L"Сканер занят")},
    {0x04, Translatable(L"Некорректные параметры в команде")},
    {0x08, Translatable(L"Команда не поддерживается  данным устройством")},
    {0x73, Translatable(L"Несоответствия режима команде или параметрам")},
    {0x90, Translatable(L"Неверный размер блока данных")},
    {0x91, Translatable(L"Выход за диапазон адресов")},
    {0x92, Translatable(L"Неверное выравнивание блока данных в адресном пространстве")},
    {0x94, Translatable(L"Ошибка TWI интерфейса")},
    {0xC2, Translatable(L"Ошибка проверки hash кода маркировки")},
    {0xC4, Translatable(L"Имитовставка не прошла проверку")},
    {0xC6, Translatable(L"Не установлен ключ AES-128 CMAC для включения индикатора Честный ЗНАК")},
};

// Sets a minimum only: a longer answer passes, and its extra bytes are left to the caller.
void CheckAnswerLength(ByteView answer, std::size_t minimum)
{
    if (answer.size() < minimum)
        throw EMerkanScannerError(L"Merkan Scanner: wrong answer length");
}

// Raises the plain Exception; SendCommand catches it and adds the scanner's prefix and error
// class.
[[noreturn]] void Fail(std::wstring_view message)
{
    throw Exception(std::wstring(message));
}

Bytes Exchange(TSerialPort& port, ByteView command)
{
    port.Open();
    // Bytes left from an earlier exchange would be taken for the start of this answer.
    port.Purge();

    // The checksum covers the length and the data but not STX. For GetDeviceInfo it is 0x02 ^ 0x9E
    // ^ 0x01 = 0x9D, so the frame is 02 02 9E 01 9D.
    const Byte length = static_cast<Byte>(command.size());
    Bytes checked{length};
    Append(checked, command);
    port.PutByte(STX);
    port.PutByte(length);
    port.WriteBuffer(command);
    port.PutByte(TMerkanScanner::GetCRC(checked));

    if (port.ReadByte() != STX)
        Fail(L"Connect error: NO STX");
    // The length byte stays in front of the data, as the answer's checksum covers it too.
    Bytes answer{port.ReadByte()};
    Append(answer, port.ReadBytes(answer[0]));
    if (port.ReadByte() != TMerkanScanner::GetCRC(answer))
        Fail(L"CRC error");
    const ByteView data = Slice(answer, 1);
    // Comes before data[1] is read: an answer with a length of 0 or 1 has no error byte.
    if (data.size() < AnswerHeaderSize)
        Fail(L"answer length error");
    if (const Byte error = data[1]; error != 0)
        Fail(Format(L"Error: 0x%.2x, %s", error, MerkanErrorCodeToStr(error)));
    return ToBytes(data.subspan(AnswerHeaderSize));
}

} // namespace

// 152 gives "Merkan 150", 153 gives "Merkan 153", and 160, which lies between the ranges, gives
// the text for an unknown model.
std::wstring TMerkanDeviceInfoRec::GetDeviceName(int deviceType)
{
    // Codes 150 and 152 are one model.
    const bool known =
        deviceType == 100 || (deviceType >= 150 && deviceType <= 159) || (deviceType >= 200 && deviceType <= 208);
    if (!known)
        return GetRes(L"Неизвестная модель");
    return Format(L"Merkan %d", deviceType == 152 ? 150 : deviceType);
}

std::wstring MerkanErrorCodeToStr(Byte code)
{
    for (const auto& [known, text] : ErrorTexts)
        if (known == code)
            return GetRes(text);
    return GetRes(L"Неизвестная ошибка");
}

Byte TMerkanScanner::GetCRC(ByteView data)
{
    Byte result = 0;
    for (Byte value : data)
        result ^= value;
    return result;
}

Bytes TMerkanScanner::SendCommand(ByteView command) const
{
    TSerialPort port(TimeoutMs, TimeoutMs);
    port.SetBaudRate(BaudRate);
    try
    {
        port.SetPortName(Format(LR"(\\.\COM%d)", FComNumber));
        return Exchange(port, command);
    }
    catch (const std::exception& error)
    {
        throw EMerkanScannerError(L"Merkan Scanner Error: " + MessageOf(error));
    }
}

TMerkanDeviceInfoRec TMerkanScanner::GetDeviceInfo() const
{
    const Bytes answer = SendCommand(Command::GetDeviceInfo);
    CheckAnswerLength(answer, DeviceInfoSize);
    ByteReader reader(answer);
    TMerkanDeviceInfoRec info;
    info.FirmwareVer = reader.ReadWord();
    info.HardwareVer = reader.ReadWord();
    info.DeviceType = reader.ReadByte();
    return info;
}

Bytes TMerkanScanner::ReadKey() const
{
    Bytes answer = SendCommand(Command::ReadKey);
    CheckAnswerLength(answer, KeySize);
    return answer;
}

void TMerkanScanner::SendMCStatus(ByteView status) const
{
    // A longer status would go out with a wrapped length byte, and the scanner would read another frame.
    if (status.size() > MaxStatusSize)
        throw EMerkanScannerError(
            Format(L"Merkan Scanner: status data of %d bytes is longer than %d", status.size(), MaxStatusSize));
    // With the two command bytes the longest status makes 253 + 2 = 255, the most that Exchange
    // can put in its length byte.
    Bytes command = ToBytes(Command::SendMCStatus);
    Append(command, status);
    SendCommand(command);
}

} // namespace tovex
