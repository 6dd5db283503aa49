// The OFD operator's slip service: the text printed between fiscal documents, with the identity of the document
// before it, goes out as a TLV document behind a 30-byte header. A queue in memory holds the slips, and a worker of
// its own sends them one at a time, the oldest first; one that is not delivered stays first in line.
#pragma once

#include "fiscaldata/ofd_client.h"
#include "platform/date_time.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tovex
{

struct TOFDSlipItem
{
    DateTime FFDDateAfter; // never known
    int FSessionNumber = 0;
    int FFDNumberBefore = 0;
    int FFDNumberAfter = 0; // never known
    DateTime FFDDateBefore;
    std::wstring FFNNumber; // 16 characters
    std::wstring FText;     // each line ended by CR LF
    std::wstring FRNM;
    int FFFD = 0;
    std::wstring FINN;
    std::wstring FID = NewItemID();

    static std::wstring NewItemID();
};

// The TLV document of one slip, without its header.
Bytes EncodeDocument(const TOFDSlipItem& item);
// The header and the document. Raises for a slip too long for the header's length field.
Bytes EncodeSlipPacket(const TOFDSlipItem& item);
// The service's answer; empty when the exchange failed, which is logged.
Bytes SendSlip(const TOFDClient& client, const TOFDSlipItem& item, const std::stop_token& stop);

class TOFDVeskoSlipSender
{
public:
    // Pause after a slip that was not delivered, in milliseconds.
    static constexpr int RetryPause = 1000;

    TOFDVeskoSlipSender() = default;
    TOFDVeskoSlipSender(const TOFDVeskoSlipSender&) = delete;
    TOFDVeskoSlipSender& operator=(const TOFDVeskoSlipSender&) = delete;
    // Stops the worker and waits for it; slips still queued are dropped unsent.
    ~TOFDVeskoSlipSender();

    void Start();
    // Does not wait: a transfer in progress is cancelled, and its slip stays queued.
    void Stop();

    // Puts the slip at the end of the queue, to be sent to that service.
    void Add(TOFDSlipItem item, const std::wstring& host, int port, int timeout);

    std::size_t Count() const;
    std::optional<TOFDSlipItem> FindItem(const std::wstring& id) const;
    void DelItem(const std::wstring& id);

private:
    void ThreadProc(const std::stop_token& stop);

    mutable std::mutex FLock;
    std::condition_variable_any FQueued;
    std::deque<TOFDSlipItem> FItems;
    std::wstring FHost;
    int FPort = 0;
    int FTimeout = 0;
    std::jthread FThread;
};

} // namespace tovex
