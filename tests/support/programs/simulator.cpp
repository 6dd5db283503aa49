// A cash register on a loopback TCP port. It prints "port N, process P", then its paper tape in UTF-8, until it is
// ended. P is its Windows process, by which it can be ended: under Wine the process that started it is another.
#include "support/simulator/tcp_server.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace
{

using namespace tovex::sim;

constexpr const char* Usage =
    "Usage: simulator [--port N] [--model ffd12|ffd105|classic|second-family|portable|authorising]\n"
    "Without --port it takes any free one.";

struct NamedProfile
{
    std::string_view Name;
    // A function rather than a finished Profile, so the table is a compile-time constant and
    // looking a name up builds nothing.
    Profile (*Make)();
};

constexpr NamedProfile Profiles[] = {
    {"ffd12", Profile::Ffd12},       {"ffd105", Profile::Ffd105},
    {"classic", Profile::Classic},   {"second-family", Profile::SecondFamily},
    {"portable", Profile::Portable}, {"authorising", Profile::Authorising},
};

struct Options
{
    std::uint16_t Port = 0;
    Profile Model = Profile::Ffd12();
};

bool Apply(Options& options, std::string_view name, std::string_view value)
{
    if (name == "--port")
    {
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.Port);
        // Both halves count: "80x" yields 80 without an error but stops before the x, and 70000
        // does not fit 16 bits, so each is refused.
        return error == std::errc() && end == value.data() + value.size();
    }
    const auto profile = std::ranges::find(Profiles, value, &NamedProfile::Name);
    if (name != "--model" || profile == std::end(Profiles))
        return false;
    options.Model = profile->Make();
    return true;
}

Options Parse(std::span<char*> arguments)
{
    Options options;
    // Arguments are taken in pairs of name and value, so a lone last one is refused; a repeated
    // option overwrites the earlier value.
    for (; !arguments.empty(); arguments = arguments.subspan(2))
        if (arguments.size() < 2 || !Apply(options, arguments[0], arguments[1]))
            throw std::invalid_argument(Usage);
    return options;
}

void Show(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    // Output to a pipe is held back in a buffer, so without the flush a program waiting for the
    // port line would not see it.
    std::fflush(stdout);
}

[[noreturn]] void Serve(const Options& options)
{
    Simulator simulator(options.Model);
    simulator.SetRecording(false);
    simulator.Change([](Device& device) { device.Clock.FollowComputer(); });
    // Declared after the simulator that it is given, so that it is destroyed first if an exception
    // leaves the loop.
    const TcpServer server(simulator, Protocol::Any, options.Port);

    SetConsoleOutputCP(CP_UTF8);
    // Binary mode keeps each line feed from becoming CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    // The number comes from the server, since options.Port is 0 when any free port will do.
    Show("port " + std::to_string(server.Port()) + ", process " + std::to_string(GetCurrentProcessId()) + '\n');
    for (;;)
        if (simulator.WaitUntil([](const Device& device) { return !device.Tape.empty(); }))
            Show(simulator.TearOffTape());
}

} // namespace

int main(int argc, char* argv[])
{
    try
    {
        Serve(Parse({argv + 1, argv + argc}));
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
