#include "plugins/firmware/xmodem.h"

#include "foundation/logger.h"
#include "foundation/translation.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TXModem");

constexpr Byte SOH = 0x01;
constexpr Byte EOT = 0x04;
constexpr Byte ENQ = 0x05;
constexpr Byte ACK = 0x06;
constexpr Byte NAK = 0x15;
constexpr Byte LoaderReady = 'C';

// FEh F3h with password 0 in the device's first frame protocol: STX, length, data, the XOR of length and data.
constexpr Byte RebootFrame[] = {0x02, 0x06, 0xFE, 0xF3, 0x00, 0x00, 0x00, 0x00, 0x0B};
constexpr std::size_t RebootAnswerSize = 6; // the device's ACK and its answer frame, not looked into

constexpr int RebootAttempts = 5;
constexpr int BlockAttempts = 5;
constexpr std::int64_t AckWaitMs = 25'000;
constexpr std::int64_t LoaderWaitMs = 30'000;
constexpr int SyncPollMs = 50;

[[noreturn]] void NoLink()
{
    throw Exception(GetRes(L"Нет связи"));
}

} // namespace

std::uint16_t XModemCRC16(ByteView data)
{
    std::uint16_t crc = 0;
    for (const Byte byte : data)
    {
        crc ^= static_cast<std::uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

Bytes XModemBlock(Byte number, ByteView data)
{
    Bytes block{SOH, number, static_cast<Byte>(255 - number)};
    Append(block, data);
    const std::uint16_t crc = XModemCRC16(data);
    block.push_back(static_cast<Byte>(crc >> 8));
    block.push_back(static_cast<Byte>(crc & 0xFF));
    return block;
}

void TXModem::SendFile(const std::wstring& fileName)
{
    const Bytes image = ReadFileData(fileName);
    if (image.empty())
        throw Exception(GetRes(L"Файл прошивки пуст: ") + fileName);

    FDeviceReady = false;
    FPort.Close();
    FPort.SetPortName(L"COM" + std::to_wstring(PortNumber));
    FPort.SetBaudRate(BaudRate);
    FPort.ReadTimeout = Timeout;
    FPort.MonitorEvents = EV_RXCHAR; // only arriving bytes matter here, and some lines have no modem signals
    const ScopeExit closePort([this] { FPort.Close(); });
    FPort.Open();

    FLogOn = true;
    {
        const ScopeExit logOff([this] { FLogOn = false; });
        Reboot();
    }
    WaitForDeviceReady();
    // A loader repeats its "C" until the first block comes; those still on the way are not answers to it.
    FPort.PurgeIn();
    Logger.Debug(L"Transmit file: %s", fileName);
    Transmit(image);
}

void TXModem::CheckCancelled() const
{
    if (OnCancel && OnCancel())
        throw Exception(L"Operation aborted");
}

Bytes TXModem::Read(std::size_t count)
{
    Bytes data;
    try
    {
        data = FPort.Read(count);
    }
    catch (const std::exception&)
    {
        NoLink();
    }
    if (FLogOn)
        Logger.WriteRxData(data);
    return data;
}

void TXModem::Write(ByteView data)
{
    if (FLogOn)
        Logger.WriteTxData(data);
    FPort.Write(data);
}

Byte TXModem::ReadChar()
{
    const Bytes data = Read(1);
    if (data.empty())
        NoLink();
    return data.front();
}

Byte TXModem::ReadAckChar()
{
    const std::int64_t start = TickCount();
    for (;;)
    {
        const Byte byte = ReadChar();
        if (byte == ACK || byte == NAK || byte == ENQ)
            return byte;
        if (TickCount() - start >= AckWaitMs)
            NoLink();
    }
}

void TXModem::Reboot()
{
    FPort.PurgeIn();
    FPort.PurgeOut();
    // An idle device answers ENQ with NAK, and then takes a command.
    for (int attempt = 1;; ++attempt)
    {
        CheckCancelled();
        try
        {
            Write(Bytes{ENQ});
            if (ReadAckChar() == NAK)
                break;
            NoLink();
        }
        catch (const std::exception&)
        {
            if (attempt == RebootAttempts)
                throw;
        }
    }
    Write(RebootFrame);
    for (std::size_t i = 0; i < RebootAnswerSize; ++i)
        ReadChar();
    // Only the input is put aside: everything sent before the ACK has been answered, and the ACK itself may still wait
    // in the buffer of a driver or an adapter, where clearing the output would drop it.
    Write(Bytes{ACK});
    FPort.PurgeIn();
}

void TXModem::LookForSync(ByteView data)
{
    for (const Byte byte : data)
    {
        if (byte == LoaderReady)
        {
            Logger.Debug(L"Got XModem Sync char");
            FDeviceReady = true;
            return;
        }
        Logger.Debug(L"Try to read sync char: %s", ToHex(Bytes{byte}, L" "));
    }
}

void TXModem::WaitForDeviceReady()
{
    // Short reads, so that a stop request and the time limit are heeded while the loader is silent.
    const ScopedValue timeout(FPort.ReadTimeout, SyncPollMs);
    const std::int64_t start = TickCount();
    while (!FDeviceReady)
    {
        CheckCancelled();
        if (TickCount() - start >= LoaderWaitMs)
            throw Exception(GetRes(L"Не удается установить связь по XModem"));
        try
        {
            LookForSync(FPort.Read(1));
        }
        catch (const std::exception&)
        {
            // Nothing came within the poll; a line that fails for good runs into the time limit.
        }
    }
}

void TXModem::Transmit(ByteView image)
{
    FFrameNumber = 1;
    FPercent = 0;
    const std::size_t blockCount = (image.size() + XModemBlockSize - 1) / XModemBlockSize;
    std::size_t sent = 0;
    for (std::size_t offset = 0; offset < image.size(); offset += XModemBlockSize)
    {
        SendPacket(Slice(image, offset, std::min(XModemBlockSize, image.size() - offset)));
        ++sent;
        FPercent = static_cast<int>(sent * 100 / blockCount);
        if (OnPercent)
            OnPercent(*this);
        CheckCancelled();
    }
    // The loader does not acknowledge the end.
    Write(Bytes{EOT});
}

void TXModem::SendPacket(ByteView data)
{
    const Bytes block = XModemBlock(FFrameNumber++, data);
    for (int attempt = 1; attempt <= BlockAttempts; ++attempt)
    {
        CheckCancelled();
        Write(block);
        const Byte answer = ReadChar();
        if (answer == ACK)
            return;
        if (answer != NAK)
            NoLink();
    }
    NoLink();
}

} // namespace tovex
