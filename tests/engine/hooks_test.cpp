#include "engine/hooks.h"
#include "engine/operations/connection.h"
#include "engine/operations/parameters.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

struct ScriptedPlugin final : IDriverPlugin
{
    using Action = std::function<void()>;

    bool Watches(Cmd code) override { return code == Cmd::Beep; }
    void BeforeCommand(Cmd) override { Before(); }
    void AfterCommand(Cmd) override { After(); }
    void Connect() override { Connected(); }

    Action Before = [] {};
    Action After = [] {};
    Action Connected = [] {};
};

class Hooks : public EngineTest
{
protected:
    ScriptedPlugin& AddPlugin()
    {
        auto plugin = std::make_unique<ScriptedPlugin>();
        ScriptedPlugin& added = *plugin;
        Printer.GetPlugins().Add(std::move(plugin));
        return added;
    }
};

TEST_F(Hooks, EachStartsFromWhatTheCommandLeftAndLeavesNoTrace)
{
    std::vector<std::pair<int, Currency>> seen;
    for (int i = 0; i < 2; ++i)
        AddPlugin().After = [&] {
            seen.emplace_back(Printer.ResultCode, Printer.Summ1);
            Printer.Summ1 = 99_rub;
            Printer.Send(Cmd::GetShortECRStatus);
            throw Exception(L"only logged");
        };
    ConnectDevice();
    Printer.Summ1 = 1_rub;
    SaveState(Printer);
    Printer.Summ1 = 2_rub;
    Device.Inject(sim::Fault::Error(0x73), {.On = 0x13});

    EXPECT_EQ(Printer.Send(Cmd::Beep), 0x73);
    EXPECT_THAT(seen, testing::ElementsAre(std::pair(0x73, 2_rub), std::pair(0x73, 2_rub)));
    EXPECT_EQ(Device.Count(0x10), 2u);
    EXPECT_EQ(Printer.ResultCode, 0x73);
    EXPECT_EQ(Printer.Summ1, 2_rub);
    RestoreState(Printer);
    EXPECT_EQ(Printer.Summ1, 1_rub);
}

TEST_F(Hooks, AVetoCancelsTheCommandAndIsItsResult)
{
    int resultAfter = 0;
    AddPlugin().Before = [] { RaiseError(-30, L"Отказ"); };
    ScriptedPlugin& later = AddPlugin();
    later.Before = [] { FAIL(); };
    later.After = [&] { resultAfter = Printer.ResultCode; };
    ConnectDevice();

    EXPECT_EQ(Printer.Send(Cmd::Beep), -30);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Отказ");
    EXPECT_EQ(resultAfter, -30);
    EXPECT_EQ(Device.Trace(), "");

    Printer.PluginsEnabled = false;
    EXPECT_EQ(Printer.Send(Cmd::Beep), 0);
}

TEST_F(Hooks, ConnectingKeepsTheHostsPassword)
{
    AddPlugin().Connected = [&] { Printer.Password = 30; };
    Printer.Password = 5;
    ConnectDevice();
    EXPECT_EQ(Printer.Password, 5);
}

// The OFD thread polls without pause here, so it is nearly always waiting for the lock that the hook holds.
TEST_F(Hooks, OneMayLoseTheLinkOrDisconnectWhileTheOFDThreadWaitsForTheLock)
{
    ScriptedPlugin& plugin = AddPlugin();
    const auto letThreadArrive = [] { SystemClock().Sleep(30, {}); };
    Printer.OFDEnabled = true;
    const ScriptedPlugin::Action actions[] = {
        [&] {
            letThreadArrive();
            Device.Inject(sim::Fault::DropBefore(), {.On = 0x10, .Times = sim::Forever});
            EXPECT_EQ(Printer.Send(Cmd::GetShortECRStatus), DriverCode::NoConnection);
        },
        [&] {
            letThreadArrive();
            Disconnect(Printer);
        },
    };
    for (const auto& action : actions)
    {
        plugin.After = action;
        ConnectDevice();
        EXPECT_EQ(Printer.Send(Cmd::Beep), 0);
    }
}

} // namespace
} // namespace tovex::test
