// A fake monitoring server's ear: it keeps the bytes that arrive on its connections.
#pragma once

#include "platform/code_page.h"
#include "support/tcp_server.h"

#include <condition_variable>
#include <functional>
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
        return WaitUntil([&](std::string_view data) { return data.size() >= size; });
    }

    // What has arrived once it ends so.
    std::string WaitForEnd(std::string_view end)
    {
        return WaitUntil([&](std::string_view data) { return data.ends_with(end); });
    }

private:
    std::string WaitUntil(const std::function<bool(std::string_view)>& done)
    {
        std::unique_lock lock(FLock);
        FArrived.wait_for(lock, std::chrono::milliseconds(Patience), [&] { return done(AsChars(FData)); });
        return std::string(AsChars(FData));
    }

    std::mutex FLock;
    std::condition_variable FArrived;
    Bytes FData;
};

} // namespace tovex::test
