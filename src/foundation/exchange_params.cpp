#include "foundation/exchange_params.h"

#include "platform/numbers.h"
#include "platform/rounding.h"

namespace tovex
{
namespace
{

// Within a scale, the time-out is (code - Bias) * Step.
struct TimeoutScale
{
    int LastCode;
    int Bias;
    int Step;

    constexpr int Milliseconds(int code) const { return (code - Bias) * Step; }
};

constexpr TimeoutScale ExactScale{150, 0, 1};
constexpr TimeoutScale FineScale{249, 149, 150};
constexpr TimeoutScale CoarseScale{255, 248, 15'000};

constexpr int FixedPortDigits = 0x0030;

} // namespace

std::wstring BaudRateToStr(int index)
{
    return index >= 0 && index < std::ssize(BaudRates) ? IntToStr(BaudRates[index]) : L"";
}

int ByteToTimeout(Byte code)
{
    for (const TimeoutScale& scale : {ExactScale, FineScale})
    {
        if (code <= scale.LastCode)
            return scale.Milliseconds(code);
    }
    return CoarseScale.Milliseconds(code);
}

Byte TimeoutToByte(int milliseconds)
{
    for (const TimeoutScale& scale : {ExactScale, FineScale, CoarseScale})
    {
        if (milliseconds >= 0 && milliseconds <= scale.Milliseconds(scale.LastCode))
            return static_cast<Byte>(RoundedQuotient(milliseconds, scale.Step) + scale.Bias);
    }
    // A negative time-out stands for an endless one.
    return CoarseScale.LastCode;
}

int DecodeTCPPort(Byte code)
{
    return (code & 0xF0) << 8 | FixedPortDigits | (code & 0x0F);
}

Byte EncodeTCPPort(int port)
{
    return static_cast<Byte>((port & 0xF000) >> 8 | (port & 0x0F));
}

} // namespace tovex
