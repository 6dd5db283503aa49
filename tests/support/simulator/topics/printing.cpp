// Text on the tape, documents that are not fiscal, and the mechanics around the printer.
#include "support/simulator/printer.h"
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

// The text comes after the print flags and, in one command, a font number.
template <std::size_t SettingBytes>
Octets PrintLine(Device& device, Request& request)
{
    // Skips one byte for 12h and 17h and two for 2Fh, so that Rest starts at the text.
    request.Take(SettingBytes);
    Print(device, ToText(request.Rest()));
    return {request.Operator};
}

Octets PrintTitle(Device& device, Request& request)
{
    // The title is a field of exactly 30 bytes; the 2 that remain of the command's 32 are not
    // read. The number is taken afterwards, as BeginDocument left it.
    BeginDocument(device, ToText(request.Take(30)), request.Operator);
    return Octets{request.Operator}.U16(device.DocumentNumber);
}

Octets Feed(Device& device, Request& request)
{
    // The second byte is the number of lines and the first is passed over: 02 03 feeds three. A
    // count of 0 feeds nothing.
    for (int lines = request.Take(2)[1]; lines > 0; --lines)
        Print(device, "");
    return {request.Operator};
}

// Makes a command handler of a step that needs nothing from the request. Any argument bytes the
// table allows, such as the one of 25h, stay unread.
template <void (*Step)(Device&)>
Octets Perform(Device& device, Request& request)
{
    Step(device);
    return {request.Operator};
}

Octets Finish(Device& device, Request& request)
{
    // The trailer has to be printed before EndDocument, or it would fall outside the document.
    if (const bool withTrailer = request.U8() != 0; withTrailer)
        PrintTrailer(device);
    EndDocument(device);
    return {request.Operator};
}

void OpenDrawer(Device& device)
{
    device.DrawerOpen = true;
}

void Repeat(Device& device)
{
    Require(!device.LastDocument.empty(), Error::NothingToRepeat);
    Print(device, "ПОВТОР ДОКУМЕНТА");
    // Walks LastDocument itself, not a copy, so Print must not change it while the loop runs.
    for (const std::string& line : device.LastDocument)
        Print(device, line);
}

void Continue(Device& device)
{
    // The table asks nothing for B0h, so the paper is checked here, before the submode goes back
    // to ready.
    Require(device.HasPaper(), Error::NoPaper);
    device.Paper = Submode::Ready;
}

void StartTestRun(Device& device)
{
    // Held until 2Bh leaves the mode through StopTestRun.
    device.HeldMode = Mode::TestRun;
    Print(device, "ТЕСТОВЫЙ ПРОГОН");
}

void StopTestRun(Device& device)
{
    LeaveMode(device, Mode::TestRun);
}

Octets OpenNonfiscal(Device& device, Request& request)
{
    // The mode is set before the document begins; CloseNonfiscal likewise leaves the mode first
    // and then ends the document.
    device.HeldMode = Mode::Nonfiscal;
    BeginDocument(device, "НЕФИСКАЛЬНЫЙ ДОКУМЕНТ", request.Operator);
    return {request.Operator};
}

void CloseNonfiscal(Device& device)
{
    LeaveMode(device, Mode::Nonfiscal);
    EndDocument(device);
}

// Draws the symbol of the data that DDh loaded into the barcode buffer; on the tape it stands as its data.
Octets PrintSymbol(Device& device, Request& request)
{
    constexpr int BarcodeBuffer = 0, BlockSize = 64, DelayedFlag = 0x40;
    // The flag is masked off before the type is checked, so 42h is type 2. Other high bits stay
    // and fail the check below.
    const std::uint8_t type = request.U8() & ~DelayedFlag;
    const std::size_t length = request.U16();
    // The start is given in blocks of 64 bytes: block 2 with a length of 10 takes bytes 128 to
    // 137.
    const std::size_t start = request.U8() * BlockSize;
    request.Take(6); // its parameters and alignment
    const Octets& data = device.DataBuffers[BarcodeBuffer];
    // This has to come before subspan, which does not check its bounds. An empty symbol is refused
    // as well.
    Require(type <= 3 && length > 0 && start + length <= data.size(), Error::BadParameters);
    Print(device, "[2D " + std::to_string(type) + "] " + ToText(OctetView(data).subspan(start, length)));
    return {request.Operator};
}

// The lengths count the argument bytes after the operator's password: DEh has 1 + 2 + 1 + 6 = 10,
// as PrintSymbol reads them.
constexpr Command Commands[] = {
    {0x12, Access::Cashier, AtLeast(1), Needs::Paper, PrintLine<1>},
    {0x17, Access::Cashier, AtLeast(1), Needs::Paper, PrintLine<1>},
    {0x18, Access::Cashier, 32, Needs::Paper, PrintTitle},
    {0x19, Access::Cashier, 1, Needs::Paper | Needs::Idle, Perform<StartTestRun>},
    {0x25, Access::Cashier, 1, Needs::Paper, Perform<Cut>},
    {0x28, Access::Cashier, 1, Needs::Nothing, Perform<OpenDrawer>},
    {0x29, Access::Cashier, 2, Needs::Paper, Feed},
    {0x2B, Access::Cashier, 0, Needs::Nothing, Perform<StopTestRun>},
    {0x2F, Access::Cashier, AtLeast(2), Needs::Paper, PrintLine<2>},
    {0x52, Access::Cashier, 0, Needs::Paper, Perform<PrintCliche>},
    {0x53, Access::Cashier, 1, Needs::Paper, Finish},
    {0x54, Access::Cashier, 0, Needs::Paper, Perform<PrintTrailer>},
    {0x8C, Access::Cashier, 0, Needs::Paper | Needs::Idle, Perform<Repeat>},
    {0xB0, Access::Cashier, 0, Needs::Nothing, Perform<Continue>},
    {0xDE, Access::Cashier, 10, Needs::Paper, PrintSymbol},
    {0xE2, Access::Cashier, 0, Needs::Paper | Needs::Idle, OpenNonfiscal},
    {0xE3, Access::Cashier, 0, Needs::Paper, Perform<CloseNonfiscal>},
    // The shutter and the presenter.
    {0xF0, Access::Cashier, 1, Needs::Nothing, OperatorNumber},
    {0xF1, Access::Cashier, 1, Needs::Nothing, OperatorNumber},
    // Forgets a loaded font; the four bytes stand where a password would, and are zeros.
    {0xFE0A, Access::Open, 4, Needs::Nothing, NoData},
};

} // namespace

Topic PrintingCommands()
{
    return Commands;
}

} // namespace tovex::sim
