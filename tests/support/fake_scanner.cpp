#include "support/fake_scanner.h"

namespace tovex::test
{

namespace
{

constexpr Byte STX = 0x02;

Byte Check(ByteView data)
{
    Byte result = 0;
    for (Byte value : data)
        result ^= value;
    return result;
}

} // namespace

Bytes ScannerFrame(ByteView data)
{
    Bytes frame{STX, static_cast<Byte>(data.size())};
    Append(frame, data);
    frame.push_back(Check(Slice(frame, 1)));
    return frame;
}

Bytes FakeScanner::Ok(ByteView data)
{
    Bytes answer{0x00, 0x00};
    Append(answer, data);
    return ScannerFrame(answer);
}

FakeScanner::FakeScanner(std::uint16_t firmware, std::uint16_t hardware, Byte deviceType)
    : FakeScanner([=](ByteView request) -> Bytes {
          if (StartsWith(request, Bytes{0x9E, 0x01}))
              return Ok(Bytes{Byte(firmware), Byte(firmware >> 8), Byte(hardware), Byte(hardware >> 8), deviceType});
          if (StartsWith(request, Bytes{0xAB, 0x00}))
          {
              Bytes key;
              for (Byte value = 1; value <= 16; ++value)
                  key.push_back(value);
              return Ok(key);
          }
          if (StartsWith(request, Bytes{0xAA, 0x01}))
              return Ok({});
          return ScannerFrame(Bytes{0x00, 0x08});
      })
{
}

FakeScanner::FakeScanner(Answer answer) : FAnswer(std::move(answer))
{
    FLine.Serve([this](ByteView chunk) { return Receive(chunk); });
}

std::vector<Bytes> FakeScanner::Requests() const
{
    const std::scoped_lock lock(FLock);
    return FRequests;
}

Bytes FakeScanner::Receive(ByteView chunk)
{
    Bytes request;
    {
        const std::scoped_lock lock(FLock);
        Append(FPending, chunk);
        if (FPending.size() < 3 || FPending.size() < std::size_t(FPending[1]) + 3)
            return {};
        request.assign(FPending.begin(), FPending.begin() + FPending[1] + 3);
        FPending.erase(FPending.begin(), FPending.begin() + request.size());
        FRequests.push_back(request);
    }
    return FAnswer(Slice(request, 2, request[1]));
}

} // namespace tovex::test
