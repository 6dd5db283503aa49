// A fake monitoring server's ear: it keeps the bytes that arrive on its connections.
#pragma once

#include "platform/code_page.h"
#include "support/tcp_server.h"

#include <condition_variable>
#include <mutex>
#include <string>

namespace tovex::test
{

// Keeps what the feed sends, as it arrives.
class LineCollector
{
public:
    void Serve(TcpSocket& client, const std::stop_token& stop)
    {
        while (!stop.stop_requested())
        {
            const Bytes data = client.ReadSome(Patience, stop);
            const std::scoped_lock lock(FLock);
            Append(FData, data);
            FArrived.notify_all();
        }
    }

    // What has arrived once at least so many bytes are there.
    std::string WaitFor(std::size_t size)
    {
        std::unique_lock lock(FLock);
        FArrived.wait_for(lock, std::chrono::milliseconds(Patience), [&] { return FData.size() >= size; });
        return std::string(AsChars(FData));
    }

private:
    std::mutex FLock;
    std::condition_variable FArrived;
    Bytes FData;
};

} // namespace tovex::test
