// The client of the maker's key and update service, which tells a cash register whether newer firmware exists for it
// and hands the image out in numbered parts. Each request and each answer is one packet over TCP: a clear header,
// then a body of TLV items under AES with a key made for the device.
#pragma once

#include "platform/bytes.h"
#include "platform/date_time.h"

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

namespace tovex
{

class TcpSocket;

struct TDravikTag
{
    int Tag;
    int TagType; // 5: a container of further items
    std::wstring_view Description;
};

// The first row of the service's tag table with that number, or null.
const TDravikTag* FindDravikTag(int tag);

struct TDravikAnswerRec
{
    int ErrorCode = 0;
    int FlagsServer = 0;
    int KKMDocNumber = 0;
    DateTime FirmwareVersion;
    int PartCount = 0;
    int PartNumber = 0;
    Bytes FirmwareData;
    bool HasFirmwareData = false; // the answer held an item of firmware data
};

class TDravikTLVParser
{
public:
    // Items of unknown tags, the body's padding among them, are skipped. An item of a known tag that runs past the
    // data, or containers nested past reason, raise "TLV length error": a part cut short is never taken as whole.
    void ParseTLV(ByteView data, TDravikAnswerRec& answer) const { Parse(data, answer, 0); }

private:
    void Parse(ByteView data, TDravikAnswerRec& answer, int depth) const;
};

// The service's text for an answer code.
std::wstring DravikErrorToStr(int code);

// One call at a time, on the caller's thread; each part travels on a connection of its own.
class TDravikClient
{
public:
    TDravikClient(std::wstring host, int port);

    // The answer to part 1; a non-zero ErrorCode is left to the caller.
    TDravikAnswerRec CheckForUpdate(std::wstring_view serial, bool newFormat, DateTime firmwareDate);
    // Downloads the service's firmware unless it is of the device's day. The file name comes back empty when nothing
    // was needed; the date becomes the service's. A download leaves the whole file or none.
    void GetFirmware(std::wstring_view serial, bool newFormat, std::wstring& fileName, DateTime& date);

    TDravikAnswerRec ReadPart(std::wstring_view serial, bool newFormat, int part);
    Bytes GetPacket(std::wstring_view serial, bool newFormat, int part) const;
    static Bytes GetContainer(int part);
    // Made anew for each packet and kept nowhere.
    static Bytes GetKey(std::wstring_view serial);
    // "3" for a new-format device, "4" for an old one, and the serial number of up to 16 digits.
    static std::wstring MakeUIN(std::wstring_view serial, bool newFormat);
    // Under FFilePath, in a folder of the date, which is made.
    std::wstring GetFileName(DateTime date, bool newFormat) const;

    // Where downloaded firmware goes.
    std::wstring FFilePath;
    // Either stops a call at its next wait with "Aborted"; another thread may set them.
    std::atomic<bool> FCancel = false;
    std::function<bool()> FCancelled;

private:
    void CheckCancelled() const;
    Bytes Read(std::size_t count, TcpSocket& connection) const;
    // Raises for a non-zero code.
    static void CheckAnswer(const TDravikAnswerRec& answer);

    std::wstring FHost;
    int FPort;
    TDravikTLVParser FParser;
};

} // namespace tovex
