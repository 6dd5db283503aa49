/*
 * Reserves a pair of connected serial ports for one test and plays the device at its far end. The
 * constructor leases a free number, opens the peer, flushes both directions and only then lists
 * the port; the code under test opens the near end itself. Reads and writes, whether from the test
 * or from the Serve thread, go through the peer handle and end in Complete, which waits for the
 * overlapped call. While that thread runs it takes whatever arrives, so a test that also reads
 * would compete with it for bytes.
 */
#include "support/serial_pair.h"

#include "platform/code_page.h"
#include "platform/format.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovex::test
{
namespace
{

// As in tools/wine.sh.
constexpr int FirstPort = 21;
constexpr int LastPort = 44;

constexpr int PollMs = 20;
constexpr std::size_t ChunkSize = 4096;
constexpr wchar_t PortListKey[] = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";

std::wstring DeviceName(int comNumber)
{
    return Format(L"\\Device\\Cable%d", comNumber);
}

Handle OpenEnd(const std::wstring& path)
{
    Handle end(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
    if (!end)
        RaiseLastOSError();
    return end;
}

// Starts an overlapped read or write and returns the number of bytes that it moved.
DWORD Complete(const Handle& end, const auto& start)
{
    const Handle done = MakeEvent();
    OVERLAPPED overlapped{.hEvent = done.Get()};
    if (!start(&overlapped) && GetLastError() != ERROR_IO_PENDING)
        RaiseLastOSError();
    DWORD count = 0;
    // A time-out is no error here: the count then tells how much arrived, possibly nothing.
    if (!GetOverlappedResult(end.Get(), &overlapped, &count, TRUE) && GetLastError() != ERROR_TIMEOUT)
        RaiseLastOSError();
    return count;
}

Bytes ReadExactly(const Handle& end, std::size_t count)
{
    Bytes data(count);
    data.resize(Complete(end, [&](OVERLAPPED* io) { return ReadFile(end.Get(), data.data(), count, nullptr, io); }));
    return data;
}

// In two steps, because Wine never times out an overlapped read that is set to end at the first byte.
Bytes ReadFrom(const Handle& end, std::size_t limit, int timeoutMs)
{
    // A total time-out of 0 would mean waiting without limit, so 0 is raised to 1 ms.
    COMMTIMEOUTS timeouts{.ReadTotalTimeoutConstant = static_cast<DWORD>(std::max(timeoutMs, 1))};
    SetCommTimeouts(end.Get(), &timeouts);
    Bytes data = ReadExactly(end, 1);

    DWORD errors = 0;
    COMSTAT status{};
    // The first byte has been taken already: with a limit of 4 and 10 more bytes queued, this
    // reads 3 and leaves 7 for the next call.
    if (!data.empty() && limit > 1 && ClearCommError(end.Get(), &errors, &status) && status.cbInQue > 0)
        Append(data, ReadExactly(end, std::min<std::size_t>(status.cbInQue, limit - 1)));
    return data;
}

void WriteTo(const Handle& end, ByteView data)
{
    if (!data.empty())
        Complete(end, [&](OVERLAPPED* io) { return WriteFile(end.Get(), data.data(), data.size(), nullptr, io); });
}

// An earlier test's bytes may still be on their way, where purging would miss them; a marker pushes them out.
void Drain(const Handle& from, const Handle& to)
{
    while (!ReadFrom(to, ChunkSize, 1).empty())
    {
    }
    const std::string marker = "<end " + std::to_string(GetTickCount64()) + ">";
    WriteTo(from, AsBytes(marker));
    // Older bytes arrive ahead of the marker, so once it ends the received text nothing of them is
    // left in the line.
    for (std::string received; !received.ends_with(marker);)
    {
        const Bytes chunk = ReadFrom(to, ChunkSize, SerialPair::DefaultTimeoutMs);
        if (chunk.empty())
            throw Exception(L"The serial pair carries nothing");
        received += AsChars(chunk);
    }
}

} // namespace

SerialPair::SerialPair()
{
    Lease();
    FPeer = OpenEnd(Format(L"C:\\ports\\peer%d", FComNumber));
    const std::wstring name = PortName();
    // Open only for the flushing; it closes at the end of the constructor, leaving the port to the
    // code under test.
    const Handle port = OpenEnd(L"\\\\.\\" + name);
    Drain(port, FPeer);
    Drain(FPeer, port);
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, PortListKey, DeviceName(FComNumber).c_str(), REG_SZ, name.c_str(),
                    (name.size() + 1) * sizeof(wchar_t));
}

SerialPair::~SerialPair()
{
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, PortListKey, DeviceName(FComNumber).c_str());
}

// The lease is the existence of a named event, so it also ends when its process crashes.
void SerialPair::Lease()
{
    // When all 24 ports are taken, the whole range is tried again after 20 ms, without limit.
    for (;; Sleep(PollMs))
    {
        for (FComNumber = FirstPort; FComNumber <= LastPort; ++FComNumber)
        {
            const std::wstring name = L"TovexTestLease" + PortName();
            const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
            // Creating an event that exists succeeds too, so only the last error tells the cases
            // apart, and it must be read before another call can change it.
            const bool isFree = event && GetLastError() != ERROR_ALREADY_EXISTS;
            FLease = Handle(event);
            if (isFree)
                return;
            // Keeping this handle would prolong the other holder's lease.
            FLease.Close();
        }
    }
}

std::wstring SerialPair::PortName() const
{
    return Format(L"COM%d", FComNumber);
}

Bytes SerialPair::ReadSome(int timeoutMs)
{
    return ReadFrom(FPeer, ChunkSize, timeoutMs);
}

Bytes SerialPair::Read(std::size_t count, int timeoutMs)
{
    Bytes data;
    while (data.size() < count)
    {
        const Bytes chunk = ReadFrom(FPeer, count - data.size(), timeoutMs);
        if (chunk.empty())
            break;
        Append(data, chunk);
    }
    return data;
}

void SerialPair::Write(ByteView data)
{
    WriteTo(FPeer, data);
}

void SerialPair::Serve(std::function<Bytes(ByteView)> device, std::function<Bytes()> idle)
{
    // Stops and joins an earlier server first, so that two of these threads never read the same
    // peer.
    FServer = {};
    FServer = std::jthread([this, device = std::move(device), idle = std::move(idle)](std::stop_token stop) {
        try
        {
            while (!stop.stop_requested())
            {
                if (const Bytes received = ReadSome(PollMs); !received.empty())
                    Write(device(received));
                else if (idle)
                    Write(idle());
            }
        }
        catch (const std::exception& error)
        {
            // An exception leaving a thread function would end the whole test program.
            ADD_FAILURE() << "The device on COM" << FComNumber << " failed: " << error.what();
        }
    });
}

} // namespace tovex::test
