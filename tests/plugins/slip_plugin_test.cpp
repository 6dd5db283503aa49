#include "engine/operations/printing.h"
#include "engine/operations/receipts.h"
#include "engine/operations/reports.h"
#include "engine/operations/session_opening.h"
#include "foundation/folders.h"
#include "platform/registry.h"
#include "plugins/ofdslip/slip_plugin.h"
#include "support/engine/engine_test.h"
#include "support/fake_ofd.h"

namespace tovex::test
{
namespace
{

using testing::ElementsAre;

class SlipPlugin : public EngineTest
{
protected:
    SlipPlugin()
        : EngineTest(sim::Profile::Ffd12(), {.AddPlugins = [this](TFiscalPrinter& printer, TDriverPlugins& plugins) {
                         auto plugin = std::make_unique<TOFDVeskoSlipPlugin>(printer);
                         Plugin = plugin.get();
                         plugins.Add(std::move(plugin));
                     }})
    {
        RegistryKey key = RegistryKey::Create(RegistryRoot::CurrentUser, DriverKeyPath(L"OFDVESKOSLIPPlugin"));
        key.WriteValue(L"Enabled", true);
        key.WriteValue(L"Host", std::wstring(L"127.0.0.1"));
        key.WriteValue(L"Port", Service.Port());
        Device.Change([](sim::Device& device) { device.Cash = 1000'00; });
        ConnectDevice();
        EXPECT_TRUE(Succeeds(OpenSession));
    }

    void Print(std::wstring line)
    {
        Printer.StringForPrinting = std::move(line);
        ASSERT_TRUE(Succeeds(PrintString));
    }

    void OpenReceipt()
    {
        Printer.Quantity = 1;
        Printer.Price = 10_rub;
        Printer.StringForPrinting = L"Товар";
        ASSERT_TRUE(Succeeds(Sale));
    }

    void CloseReceipt()
    {
        Printer.Summ1 = 10_rub;
        Printer.StringForPrinting = L"";
        ASSERT_TRUE(Succeeds(CloseCheck));
    }

    FakeOfd Service;
    TOFDVeskoSlipPlugin* Plugin = nullptr;
};

TEST_F(SlipPlugin, TheLinesAfterAReceiptGoOutWithItsIdentityWhenTheNextBegins)
{
    OpenReceipt();
    Print(L"внутри чека");
    CloseReceipt();
    Print(L"СЛИП 1");
    Print(L"СЛИП 2");
    EXPECT_EQ(Plugin->Sender().Count() + Service.Messages().size(), 0u);
    OpenReceipt();
    ASSERT_TRUE(Eventually([&] { return Service.Messages().size() == 1; }));

    const std::wstring message = Decode(Service.Messages()[0], Encoding::Dos866);
    EXPECT_NE(message.find(L"внутри чека\r\nСЛИП 1\r\nСЛИП 2\r\n"), std::wstring::npos);
    // Bytes 8 to 23 of the header: the storage's number.
    EXPECT_EQ(message.substr(8, 16), L"9999078900001234");
    // The closed receipt was the storage's third document: tag 16102 carries it.
    const Bytes bytes = Service.Messages()[0];
    EXPECT_EQ(ToBytes(ByteView(bytes).subspan(34, 8)), (Bytes{0xE6, 0x3E, 0x04, 0x00, 0x03, 0x00, 0x00, 0x00}));
}

TEST_F(SlipPlugin, DropsWhatHasNoReceiptBeforeItOrWasCancelled)
{
    OpenReceipt();
    Print(L"отменённый");
    ASSERT_TRUE(Succeeds(CancelCheck));
    OpenReceipt();
    CloseReceipt();
    // Nothing printed after the close: the next document queues nothing.
    OpenReceipt();
    CloseReceipt();
    Print(L"к отчёту");
    // A line that the device refused was never printed.
    for (const int print : {0x17, 0x2F})
        Device.Inject(sim::Fault::Error(0x01), {.On = print});
    Printer.StringForPrinting = L"не напечатана";
    ASSERT_NE(Printer.Run(PrintString), 0);
    Device.ClearFaults();
    ASSERT_TRUE(Succeeds(PrintReportWithoutCleaning));
    OpenReceipt();
    ASSERT_TRUE(Eventually([&] { return Service.Messages().size() == 1; }));
    const std::wstring message = Decode(Service.Messages()[0], Encoding::Dos866);
    EXPECT_NE(message.find(L"к отчёту\r\n"), std::wstring::npos);
    EXPECT_EQ(message.find(L"отменённый"), std::wstring::npos);
    EXPECT_EQ(message.find(L"не напечатана"), std::wstring::npos);
    EXPECT_TRUE(Eventually([&] { return Plugin->Sender().Count() == 0; }));
}

} // namespace
} // namespace tovex::test
