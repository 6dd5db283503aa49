// Who the device is and what state it is in.
#include "support/simulator/topics/topics.h"

#include <algorithm>

namespace tovex::sim
{
namespace
{

// Builds the answers that describe the device, partly from its live state and partly from
// constants. Both status commands embed Poll, which also counts down the busy polls, so asking for
// the status is what brings simulated printing to its end. The type, parameter and font answers
// come from the model's profile, and the last two are refused on models that lack them. Answers
// are laid out by position, so the order of the appended fields must not change.
constexpr std::uint8_t LongSerialDigits = 16;

// Only some codes have a text here; ErrorText makes up a general one for the rest.
constexpr std::pair<Error, std::string_view> ErrorTexts[] = {
    {Error::None, "Ошибок нет"},
    {Error::BadParameters, "Некорректные параметры в команде"},
    {Error::UnknownCommand, "Команда не поддерживается в данной реализации"},
    {Error::WrongPassword, "Неверный пароль"},
    {Error::NoPaper, "Нет чековой ленты"},
    {Error::WrongMode, "Команда не поддерживается в данном режиме"},
};

std::uint16_t Flags(const Device& device)
{
    constexpr unsigned JournalLoaded = 0x0141;
    constexpr unsigned ReceiptPaper = 0x0082;
    constexpr unsigned ReceiptLeverDown = 0x0200;
    constexpr unsigned PointPosition = 0x0010;
    constexpr unsigned DrawerOpen = 0x0800;
    // Starts from the bits that are always set and adds those that depend on the state. With
    // paper, the drawer closed and no point set, the result is 0x03C3.
    return JournalLoaded | ReceiptLeverDown | (device.HasPaper() ? ReceiptPaper : 0) |
           (device.PointPosition ? PointPosition : 0) | (device.DrawerOpen ? DrawerOpen : 0);
}

std::uint8_t FiscalMemoryFlags(const Device& device)
{
    constexpr unsigned BothPresent = 0x03;
    constexpr unsigned ShiftOpen = 0x40;
    constexpr unsigned ShiftExpired = 0x80;
    // A closed shift gives 0x03 and an open one 0x43; an open shift that has expired gives 0xC3.
    return BothPresent | (device.Shift.IsOpen ? ShiftOpen : 0) |
           (device.CurrentMode() == Mode::ShiftExpired ? ShiftExpired : 0);
}

// The flags, mode and sub-mode that both status answers carry.
Octets Poll(Device& device)
{
    const Submode submode = device.BusyPolls > 0 ? Submode::Printing : device.Paper;
    // Built before the countdown, so the poll that brings the counter to zero still reports
    // printing. With a counter of 2, two polls report it and the third does not.
    const Octets answer =
        Octets().U16(Flags(device)).U8(static_cast<int>(device.CurrentMode())).U8(static_cast<int>(submode));
    constexpr Mode PrintingModes[] = {Mode::PrintingFullReport, Mode::PrintingEklzReport, Mode::PrintingSlip};
    // The decrement stands early in the condition, so it happens on each busy poll even when no
    // mode is held. Only the printing modes end by themselves; others, such as data output, wait
    // for their own commands. HeldMode is tested before it is dereferenced.
    if (device.BusyPolls > 0 && --device.BusyPolls == 0 && device.HeldMode &&
        std::ranges::find(PrintingModes, *device.HeldMode) != std::end(PrintingModes))
        device.HeldMode.reset();
    return answer;
}

Octets ShortStatus(Device& device, Request& request)
{
    constexpr int Battery3V = 153;
    constexpr int Supply24V = 216;
    constexpr int HeadTemperature = 30;
    const std::size_t lines = device.OpenReceipt ? device.OpenReceipt->Items.size() : 0;
    // The item count is split, with its low octet here and the rest further on: 300 items go out
    // as 44 and 1.
    Octets answer = Octets().U8(request.Operator).Add(Poll(device)).U8(lines).U8(Battery3V).U8(Supply24V);
    answer.U16(0).U8(lines >> 8).U8(HeadTemperature).U16(0);
    return device.Model.Has(Capability::LastPrintResult) ? answer.U8(0) : answer;
}

Octets FullStatus(Device& device, Request& request)
{
    constexpr int ShiftCapacity = 2100;
    constexpr int RegistrationsLeft = 15;
    constexpr std::uint64_t Inn = 7701234567;
    const Profile& model = device.Model;
    const Octets firmware = Octets().Field(model.Firmware, 2).U16(model.Build) + DayMonthYear(MakeMoment(2025, 1, 20));
    const Moment now = device.Clock.Now();
    // An open shift already has its number but does not count as closed: number 5 gives 4 while
    // open and 5 once closed.
    const int closedShifts = device.Shift.Number - (device.Shift.IsOpen ? 1 : 0);

    Octets answer = Octets().U8(request.Operator).Add(firmware).Add(device.Tables.Cell(ModeTable, 1, 1));
    answer.U16(device.DocumentNumber).Add(Poll(device)).U8(0).Add(firmware);
    answer.Add(DayMonthYear(now)).Add(HourMinuteSecond(now)).U8(FiscalMemoryFlags(device)).U32(model.SerialNumber);
    // The closed shifts and the remaining ones add up to the capacity, 2100.
    answer.U16(closedShifts).U16(ShiftCapacity - closedShifts).U8(1).U8(RegistrationsLeft).Int(Inn, 6);
    // Each of the three features adds its own zero word, so the answer grows by up to six octets
    // depending on the model.
    for (const bool hasWord : {model.Has(Capability::Brunvel), model.HasModelParameters(), model.Has(Capability::Skno)})
        if (hasWord)
            answer.U16(0);
    return answer;
}

Octets DeviceType(Device& device, Request&)
{
    const Profile& model = device.Model;
    return Octets{0, 0, model.ProtocolMajor, model.ProtocolMinor, model.ModelId, 0}.Text(model.Name);
}

Octets ModelParameters(Device& device, Request& request)
{
    constexpr int FirstDrawLine = 1, InnDigits = 12, RnmDigits = 10, LongRnmDigits = 14;
    constexpr int TaxPassword = 0, BluetoothTable = 0, TaxCalculationField = 14, MaxCommandLength = 255;
    constexpr int GraphicsLineBytes = 40, Graphics512LineBytes = 64, Graphics512Lines = 600;
    const Profile& model = device.Model;
    Require(model.HasModelParameters(), Error::UnknownCommand);
    Require(request.U8() == 1, Error::BadParameters);

    Octets answer = Octets().Int(model.Capabilities, 8);
    // Characters in a line for the first two fonts, by whole division: 384 dots at 12 dots a
    // character would give 32.
    answer.U8(model.PrintWidthInDots / FontWidths[0]).U8(model.PrintWidthInDots / FontWidths[1]).U8(FirstDrawLine);
    answer.U8(InnDigits).U8(RnmDigits).U8(LongRnmDigits).U8(LongSerialDigits);
    answer.U32(TaxPassword).U32(SystemAdministratorRow).U8(BluetoothTable).U8(TaxCalculationField);
    answer.U16(MaxCommandLength).U8(GraphicsLineBytes).U8(Graphics512LineBytes).U16(Graphics512Lines);
    return answer + Octets{model.StorageTable, model.OfdTable, model.EmbeddedTable, model.FfdTable, model.FfdField};
}

Octets FontMetrics(Device& device, Request& request)
{
    const Profile& model = device.Model;
    // Protocol 1.5 is the first of the 1.x line to pass: 1.4 is refused, and 2.0 passes whatever
    // its minor number.
    Require(model.ProtocolMajor > 1 || model.ProtocolMinor >= 5, Error::UnknownCommand);
    const std::size_t font = request.U8();
    // Fonts are numbered from 1. Without the lower bound, font 0 would index far outside
    // FontWidths, since the type is unsigned.
    Require(font >= 1 && font <= std::size(FontWidths), Error::BadParameters);
    const int width = FontWidths[font - 1];
    return Octets().U16(device.Model.PrintWidthInDots).U8(width).U8(2 * width).U8(std::size(FontWidths));
}

Octets ErrorText(Device&, Request& request)
{
    // The code is optional, and a request without one gets a general text and not an error.
    if (request.Remaining() == 0)
        return Octets().Text("Ошибка устройства");
    const OctetView code = request.Take(1);
    // Searches by the first member of each pair. An unlisted code is answered with its hexadecimal
    // digits followed by h.
    const auto known = std::ranges::find(ErrorTexts, Error{code[0]}, &std::pair<Error, std::string_view>::first);
    return Octets().Text(known != std::end(ErrorTexts) ? std::string(known->second) : "Ошибка " + ToHex(code) + "h");
}

Octets Beep(Device& device, Request& request)
{
    ++device.Beeps;
    // The answer is the one shared by commands that return just the operator.
    return OperatorNumber(device, request);
}

constexpr Command Commands[] = {
    {0x10, Access::Cashier, 0, Needs::Nothing, ShortStatus},
    {0x11, Access::Cashier, 0, Needs::Nothing, FullStatus},
    {0x13, Access::Cashier, 0, Needs::Nothing, Beep},
    {0x26, Access::Cashier, 1, Needs::Nothing, FontMetrics},
    {0x6B, Access::Open, {0, 1}, Needs::Nothing, ErrorText},
    {0xF7, Access::Open, AtLeast(1), Needs::Nothing, ModelParameters},
    {0xFC, Access::Open, 0, Needs::Nothing, DeviceType},
    // Plain transfer on and off: the link acts on these two.
    {0xFE05, Access::Open, {0, 4}, Needs::Nothing, NoData},
    {0xFE06, Access::Open, {0, 4}, Needs::Nothing, NoData},
};

} // namespace

Topic StatusCommands()
{
    return Commands;
}

} // namespace tovex::sim
