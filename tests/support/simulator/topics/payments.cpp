// The built-in payment module: a payment by a payment system's code, and what the last one left behind.
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

constexpr std::size_t AmountSize = 5;
constexpr std::size_t LongestPaymentId = 255;
constexpr std::uint8_t Approved = 0;

struct Payment
{
    std::uint8_t System = 0;
    std::uint8_t Type = 0;
    Money Amount = 0;
    std::uint8_t Status = Approved;
    Octets Id;
    int Tokens = 0;
};

Octets Pay(Device& device, Request& request)
{
    Payment& payment = device.Part<Payment>();
    payment.System = request.U8();
    payment.Type = request.U8();
    request.U8(); // how the code was read
    payment.Amount = request.Amount();
    const OctetView id = request.Rest();
    Require(!id.empty() && id.back() == 0 && id.size() <= LongestPaymentId + 1, Error::BadParameters);
    payment.Id = Octets(id.first(id.size() - 1));
    payment.Status = Approved;
    return {};
}

Octets LastStatus(Device& device, Request&)
{
    const Payment& payment = device.Part<Payment>();
    return Octets()
        .U8(payment.System)
        .U8(payment.Type)
        .Int(static_cast<std::uint64_t>(payment.Amount), AmountSize)
        .U8(payment.Status)
        .Add(payment.Id);
}

// Requisite 1 is the payment's own identifier; the others are numbered texts of the payment system.
Octets LastRequisite(Device& device, Request& request)
{
    const int number = request.U8();
    const Payment& payment = device.Part<Payment>();
    if (number == 1)
        return payment.Id;
    return Octets().Text("REQ" + std::to_string(number));
}

Octets MonoToken(Device& device, Request&)
{
    const int serial = ++device.Part<Payment>().Tokens;
    return Octets().Field("TK" + std::to_string(100000000 + serial).substr(1), 10);
}

constexpr Command Commands[] = {
    {0xFF50, Access::Open, {AmountSize + 4, AmountSize + 4 + LongestPaymentId}, Needs::Nothing, Pay},
    {0xFF51, Access::Open, 0, Needs::Nothing, LastStatus},
    {0xFF52, Access::Open, 1, Needs::Nothing, LastRequisite},
    {0xFF53, Access::Open, 0, Needs::Nothing, MonoToken},
};

} // namespace

Topic PaymentCommands()
{
    return Commands;
}

} // namespace tovex::sim
