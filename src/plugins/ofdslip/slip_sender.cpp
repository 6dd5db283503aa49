#include "plugins/ofdslip/slip_sender.h"

#include "fiscaldata/tlv_builder.h"
#include "foundation/logger.h"
#include "platform/code_page.h"
#include "platform/com.h"
#include "platform/format.h"

#include <limits>

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TOFDVeskoSlipSender");

constexpr int DocumentTag = 1000;

// The slip's own tags.
namespace SlipTags
{
enum : int
{
    FDNumberBefore = 16102,
    FDDateBefore = 16103,
    SlipText = 16104,
    FDNumberAfter = 16105,
    FDDateAfter = 16106,
};
} // namespace SlipTags

namespace Tags
{
enum : int
{
    RNM = 1037,
    SessionNumber = 1038,
    FDNumber = 1040,
    FNNumber = 1041,
    DateTime = 1012,
    UserINN = 1018,
    FFDVersion = 1209,
};
} // namespace Tags

constexpr Byte Signature[] = {0x2A, 0x08, 0x41, 0x0A};
constexpr Byte SessionHeader[] = {0x90, 0x90};
constexpr Byte Version[] = {0x01, 0x05};
constexpr std::size_t FNNumberSize = 16;
constexpr Byte Flags[] = {0x04, 0x00};
constexpr Byte CheckValue[] = {0x00, 0x00};

const std::wstring Separator(39, L'=');

// The service takes only what the system's single-byte code page can say.
std::wstring SingleByte(const std::wstring& text)
{
    return FromAnsi(ToAnsi(text));
}

void AddInt(TTagNode& root, int tag, TTagType type, int value)
{
    root.AddTag(tag, type).IntValue = value;
}

void AddTime(TTagNode& root, int tag, DateTime value)
{
    root.AddTag(tag, TTagType::ttUnixTime).DateTimeValue = value;
}

void AddText(TTagNode& root, int tag, TTagType type, const std::wstring& value)
{
    root.AddTag(tag, type).StrValue = SingleByte(value);
}

} // namespace

std::wstring TOFDSlipItem::NewItemID()
{
    return GuidToString(NewGuid());
}

Bytes EncodeDocument(const TOFDSlipItem& item)
{
    TTagNode root(DocumentTag, TTagType::ttSTLV);
    AddInt(root, SlipTags::FDNumberBefore, TTagType::ttUInt32, item.FFDNumberBefore);
    AddTime(root, SlipTags::FDDateBefore, item.FFDDateBefore);
    AddInt(root, SlipTags::FDNumberAfter, TTagType::ttUInt32, 0);
    AddTime(root, SlipTags::FDDateAfter, DateTime());
    AddText(root, SlipTags::SlipText, TTagType::ttString, item.FText);
    AddText(root, Tags::FNNumber, TTagType::ttString, item.FFNNumber);
    AddInt(root, Tags::FFDVersion, TTagType::ttByte, item.FFFD);
    AddText(root, Tags::UserINN, TTagType::ttStringNotFixed, item.FINN);
    AddInt(root, Tags::FDNumber, TTagType::ttUInt32, item.FFDNumberBefore);
    AddTime(root, Tags::DateTime, item.FFDDateBefore);
    AddInt(root, Tags::SessionNumber, TTagType::ttUInt32, item.FSessionNumber);
    AddText(root, Tags::RNM, TTagType::ttString, item.FRNM);
    return root.GetTLV();
}

Bytes EncodeSlipPacket(const TOFDSlipItem& item)
{
    const Bytes body = EncodeDocument(item);
    if (body.size() > std::numeric_limits<std::uint16_t>::max())
        throw Exception(Format(L"Slip of %d bytes is too long to send", body.size()));
    return ByteWriter()
        .WriteBytes(Signature)
        .WriteBytes(SessionHeader)
        .WriteBytes(Version)
        .WriteFixed(ToAnsi(item.FFNNumber), FNNumberSize, ' ')
        .WriteWord(static_cast<std::int64_t>(body.size()))
        .WriteBytes(Flags)
        .WriteBytes(CheckValue)
        .WriteBytes(body)
        .Take();
}

Bytes SendSlip(const TOFDClient& client, const TOFDSlipItem& item, const std::stop_token& stop)
{
    constexpr std::size_t HeaderSize = 30;
    try
    {
        const Bytes packet = EncodeSlipPacket(item);
        const ByteView view(packet);
        GlobalLogger().Debug(L"To OFD (Header) ->" + ToHex(view.first(HeaderSize), L" "));
        GlobalLogger().Debug(L"To OFD (Data) ->" + ToHex(view.subspan(HeaderSize), L" "));
        return client.SendData(packet, stop);
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Error(L"OFD SendSlip error: " + MessageOf(error));
        return {};
    }
}

TOFDVeskoSlipSender::~TOFDVeskoSlipSender()
{
    Stop();
}

void TOFDVeskoSlipSender::Start()
{
    Logger.Debug(L"Start");
    FThread = std::jthread([this](const std::stop_token& stop) { ThreadProc(stop); });
}

void TOFDVeskoSlipSender::Stop()
{
    if (!FThread.joinable())
        return;
    Logger.Debug(L"Stop");
    FThread.request_stop();
}

void TOFDVeskoSlipSender::Add(TOFDSlipItem item, const std::wstring& host, int port, int timeout)
{
    {
        const std::scoped_lock lock(FLock);
        FHost = host;
        FPort = port;
        FTimeout = timeout;
        FItems.push_back(std::move(item));
    }
    FQueued.notify_all();
}

std::size_t TOFDVeskoSlipSender::Count() const
{
    const std::scoped_lock lock(FLock);
    return FItems.size();
}

std::optional<TOFDSlipItem> TOFDVeskoSlipSender::FindItem(const std::wstring& id) const
{
    const std::scoped_lock lock(FLock);
    for (const TOFDSlipItem& item : FItems)
        if (item.FID == id)
            return item;
    return std::nullopt;
}

void TOFDVeskoSlipSender::DelItem(const std::wstring& id)
{
    const std::scoped_lock lock(FLock);
    std::erase_if(FItems, [&](const TOFDSlipItem& item) { return item.FID == id; });
}

void TOFDVeskoSlipSender::ThreadProc(const std::stop_token& stop)
{
    while (!stop.stop_requested())
    {
        try
        {
            TOFDSlipItem item;
            TOFDClient client;
            {
                std::unique_lock lock(FLock);
                // An empty queue is waited for, not polled: an idle sender costs nothing.
                if (!FQueued.wait(lock, stop, [&] { return !FItems.empty(); }))
                    return;
                item = FItems.front();
                client = {.Server = FHost, .Port = FPort, .Timeout = FTimeout};
            }
            Logger.Debug(Separator);
            Logger.Debug(L"Sending Slip Item");
            Logger.Debug(L"SessionNumber: %d", item.FSessionNumber);
            Logger.Debug(L"FD Number: %d", item.FFDNumberBefore);
            Logger.Debug(L"Date: %s", DateTimeToStr(item.FFDDateBefore));
            Logger.Debug(L"INN: %s", item.FINN);
            Logger.Debug(L"RNM: %s", item.FRNM);
            Logger.Debug(L"FNNumber: %s", item.FFNNumber);
            Logger.Debug(L"FFD: %d", item.FFFD);
            Logger.Debug(L"Text: ");
            Logger.Debug(item.FText);
            Logger.Debug(Separator);
            if (!SendSlip(client, item, stop).empty())
            {
                DelItem(item.FID);
                continue;
            }
            // Not delivered: the same slip goes again after a pause of real time, which Stop cuts short.
            std::unique_lock lock(FLock);
            FQueued.wait_for(lock, stop, std::chrono::milliseconds(RetryPause), [] { return false; });
        }
        catch (const std::exception& error)
        {
            Logger.Error(MessageOf(error));
        }
    }
}

} // namespace tovex
