// The ware base, the cash acceptor, the copy of the last receipt and the card terminal's text blocks.
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

// Answers commands on devices beside the receipt itself, keeping what they need between requests
// in structures that device.Part hands out by type. Wares are stored under their code and read
// back or removed by it; the acceptor's counts are fixed figures. The copy of the last receipt has
// to be started before its lines can be fetched, and text blocks have to be added before a MAC can
// be made of them. Handlers read the request front to back, so the order of the reads is the
// layout of the command, and answers begin with the operator's number.
constexpr int LastWareCode = 9999;
constexpr std::size_t WareNameSize = 54;
constexpr int BanknoteKinds = 24;
constexpr int RegisterSets = 3;
constexpr int TextBlocks = 256;

struct Ware
{
    Money Price = 0;
    std::uint8_t Department = 0;
    Octets Taxes;
    std::string Name;
};

struct Wares
{
    std::map<int, Ware> ByCode;
};

// Takes two bytes off the request, so it has to run before the other fields are read. Codes 0 and
// 10000 are refused.
int WareCode(Request& request)
{
    const int code = request.U16();
    Require(code >= 1 && code <= LastWareCode, Error::BadParameters);
    return code;
}

Octets UpdateWare(Device& device, Request& request)
{
    const int code = WareCode(request);
    // Initialisers in braces run from left to right, so price, department and taxes are read in
    // the order they are sent. Reordering the members of Ware would reorder the reads.
    Ware ware{.Price = request.Amount(), .Department = request.U8(), .Taxes = request.Take(4)};
    ware.Name = ToText(request.Rest());
    // A ware already stored under this code is replaced whole.
    device.Part<Wares>().ByCode[code] = std::move(ware);
    return {request.Operator};
}

Octets ReadWare(Device& device, Request& request)
{
    const auto& wares = device.Part<Wares>().ByCode;
    const auto found = wares.find(WareCode(request));
    Require(found != wares.end(), Error::NoSuchData);
    const Ware& ware = found->second;
    return Octets{request.Operator}
        .Int(static_cast<std::uint64_t>(ware.Price), AmountSize)
        .U8(ware.Department)
        .Add(ware.Taxes)
        .Field(ware.Name, WareNameSize);
}

Octets RemoveWare(Device& device, Request& request)
{
    // On a map, erase returns how many entries went, 1 or 0, so an unknown code is an error.
    Require(device.Part<Wares>().ByCode.erase(WareCode(request)) == 1, Error::NoSuchData);
    return {request.Operator};
}

// Counts of each kind of banknote that the acceptor took, in three sets of registers.
struct CashAcceptor
{
    // The figures tell set and kind apart: set 2, kind 5 reads 205. As there are fewer than 100
    // kinds, no two registers share a value.
    std::array<std::array<std::uint32_t, BanknoteKinds>, RegisterSets> Counts = [] {
        std::array<std::array<std::uint32_t, BanknoteKinds>, RegisterSets> counts{};
        for (int set = 0; set < RegisterSets; ++set)
            for (int kind = 0; kind < BanknoteKinds; ++kind)
                counts[set][kind] = static_cast<std::uint32_t>(100 * set + kind);
        return counts;
    }();
};

// Polling on, and the acceptor idling (poll codes 14h, 00h).
Octets AcceptorStatus(Device&, Request& request)
{
    return Octets{request.Operator}.U8(1).U8(0x14).U8(0x00);
}

Octets AcceptorRegisters(Device& device, Request& request)
{
    const int set = request.U8();
    // Checked before the set is used as an index; sets 0 to 2 pass.
    Require(set < RegisterSets, Error::BadParameters);
    Octets answer = Octets{request.Operator}.U8(set);
    for (const std::uint32_t count : device.Part<CashAcceptor>().Counts[set])
        answer.U32(count);
    return answer;
}

// The lines of the last document, handed out one by one after D5h.
struct LastReceiptCopy
{
    std::vector<std::string> Lines;
    std::size_t Next = 0;
};

Octets StartLastReceipt(Device& device, Request& request)
{
    Require(!device.LastDocument.empty(), Error::NothingToRepeat);
    // The lines are copied, so a document printed while the copy is being read does not disturb
    // it. Starting again goes back to the first line.
    device.Part<LastReceiptCopy>() = {device.LastDocument, 0};
    return {request.Operator};
}

Octets NextReceiptLine(Device& device, Request& request)
{
    LastReceiptCopy& copy = device.Part<LastReceiptCopy>();
    // Fails both after the last line and when no copy was started, since Lines is then empty.
    Require(copy.Next < copy.Lines.size(), Error::NoSuchData);
    return Octets{request.Operator}.Text(copy.Lines[copy.Next++]);
}

// A made-up MAC: the sum of the bytes signed, so that a test can work it out.
std::uint32_t Mac(OctetView data)
{
    // Unsigned, so a long sum wraps modulo 2^32. The bytes 01, 02 and FF give 258.
    std::uint32_t sum = 0;
    for (const std::uint8_t byte : data)
        sum += byte;
    return sum;
}

Octets LastReceiptMac(Device& device, Request& request)
{
    // The lines are joined with nothing between them, so a test has to sum the characters alone.
    Octets all;
    for (const std::string& line : device.LastDocument)
        all.Text(line);
    return Octets{request.Operator}.U32(Mac(all));
}

struct TextBlockBuffer
{
    // Ordered by number, which makes CreateMac sign the blocks in that order however they arrived.
    std::map<int, Octets> Blocks;
};

Octets ClearTextBlocks(Device& device, Request& request)
{
    device.Part<TextBlockBuffer>().Blocks.clear();
    return {request.Operator};
}

Octets AddTextBlock(Device& device, Request& request)
{
    const int number = request.U8();
    // A block sent again under the same number replaces the earlier one.
    device.Part<TextBlockBuffer>().Blocks[number] = request.Rest();
    return {request.Operator};
}

// Signs the blocks from 0 up to the one named.
Octets CreateMac(Device& device, Request& request)
{
    const int last = request.U8();
    Octets signedData;
    for (const auto& [number, block] : device.Part<TextBlockBuffer>().Blocks)
        if (number <= last)
            signedData.Add(block);
    // Nothing to sign: no block is numbered up to the last one, or those that are hold no bytes.
    Require(!signedData.empty(), Error::NoSuchData);
    return Octets{request.Operator}.U32(Mac(signedData));
}

Octets PrintAttribute(Device& device, Request& request)
{
    // Allowed between E2h, which sets this mode, and E3h, which leaves it.
    Require(device.CurrentMode() == Mode::Nonfiscal, Error::WrongMode);
    request.U8();
    return {request.Operator};
}

constexpr Command Commands[] = {
    {0x4A, Access::Administrator, AtLeast(13), Needs::Nothing, UpdateWare},
    {0x4B, Access::Cashier, 2, Needs::Nothing, ReadWare},
    {0x4C, Access::Administrator, 2, Needs::Nothing, RemoveWare},
    {0xD5, Access::Cashier, 0, Needs::Nothing, StartLastReceipt},
    {0xD6, Access::Cashier, 0, Needs::Nothing, NextReceiptLine},
    {0xD7, Access::Cashier, 0, Needs::Nothing, LastReceiptMac},
    {0xD8, Access::Cashier, 0, Needs::Nothing, ClearTextBlocks},
    {0xD9, Access::Cashier, {1, 1 + TextBlocks - 1}, Needs::Nothing, AddTextBlock},
    {0xDA, Access::Cashier, 1, Needs::Nothing, CreateMac},
    {0xE1, Access::Cashier, 0, Needs::Paper, OperatorNumber},
    {0xE4, Access::Cashier, {2, 201}, Needs::Nothing, PrintAttribute},
    {0xE5, Access::Cashier, 0, Needs::Nothing, AcceptorStatus},
    {0xE6, Access::Cashier, 1, Needs::Nothing, AcceptorRegisters},
    {0xE7, Access::Cashier, 0, Needs::Paper, OperatorNumber},
};

} // namespace

Topic PeripheralCommands()
{
    return Commands;
}

} // namespace tovex::sim
