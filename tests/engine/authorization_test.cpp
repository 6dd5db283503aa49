#include "engine/operations/authorization.h"
#include "engine/operations/fn_receipts.h"
#include "engine/operations/session_opening.h"
#include "foundation/auth_key_file.h"
#include "foundation/byte_text.h"
#include "foundation/cipher.h"
#include "platform/files.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

constexpr std::wstring_view DeviceKey = L"00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF";
constexpr std::wstring_view OtherKey = L"0F0E0D0C0B0A09080706050403020100";

class Authorization : public EngineTest
{
protected:
    Authorization() : EngineTest(sim::Profile::Authorising())
    {
        RemoveFile(GetAuthKeyFileName());
        Printer.AuthKey = DeviceKey;
    }

    void SetUin(std::string_view uin)
    {
        Device.Change([&](sim::Device& d) { d.Tables.SetText(sim::MonitoringTable, 1, sim::UinField, uin); });
    }

    Bytes DeviceKeyNow() const { return Device.State().AuthKey; }
};

class PlainDevice : public EngineTest
{
};

TEST_F(PlainDevice, SendsTheCommandAloneWhereNoProofIsAsked)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds([](TFiscalPrinter& p) { return SendAuth(p, p.Command(Cmd::OpenSession)); }));
    EXPECT_EQ(Device.Trace(), "E0");
}

TEST_F(Authorization, ProvesEachCommandWithAFreshChallenge)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds(OpenSession));
    EXPECT_EQ(Device.Trace(), "2E 1E FF65 FF66 E0");
    EXPECT_TRUE(Device.State().Shift.IsOpen);

    // The device checks the proof itself; a text of 9 bytes makes the close's message a whole number of blocks, so
    // that its padding is a block of its own.
    for (const std::wstring_view text : {L"", L"123456789"})
    {
        Printer.Quantity = 1;
        Printer.Price = 10_rub;
        Printer.CheckType = 1;
        ASSERT_TRUE(Succeeds(FNOperation));
        Printer.Summ1 = 10_rub;
        Printer.StringForPrinting = text;
        Device.ClearRecord();
        ASSERT_TRUE(Succeeds(FNCloseCheckEx));
        EXPECT_EQ(Device.Trace(), "11 FF65 FF66 FF45");
        EXPECT_EQ((16 + 1 + Device.Last(0xFF45).size()) % 16, text.empty() ? 7u : 0u);
    }
    EXPECT_EQ(Device.State().Shift.Receipts.size(), 2u);
}

TEST(AuthorizationProof, IsTheLastBlockOfTheMessageUnderTheKey)
{
    // Worked out apart from the driver: 16 + 1 + 10 bytes take a pad of five 05h bytes, and 16 + 1 + 15 a whole
    // block of 10h, so the proofs are the second and the third block.
    const Bytes challenge = HexToStr(L"000102030405060708090A0B0C0D0E0F");
    const Bytes key = HexToStr(DeviceKey);
    const Bytes ten = HexToStr(L"FF3E1E000000AABBCCDD");
    const Bytes fifteen = HexToStr(L"FF451E000000AABBCCDDEEFF001122");
    Bytes message = challenge;
    message.push_back(10);
    Append(message, ten);
    message.insert(message.end(), 5, 0x05);
    Bytes encrypted = AESEncrypt(message, key);
    EXPECT_EQ(AuthorizationProof(challenge, ten, key), Bytes(encrypted.begin() + 16, encrypted.end()));
    message = challenge;
    message.push_back(15);
    Append(message, fifteen);
    message.insert(message.end(), 16, 0x10);
    encrypted = AESEncrypt(message, key);
    EXPECT_EQ(AuthorizationProof(challenge, fifteen, key), Bytes(encrypted.begin() + 32, encrypted.end()));
}

TEST_F(Authorization, TheFirstRefusalEndsTheExchange)
{
    ConnectDevice();
    for (const sim::Code step : {0xFF65, 0xFF66})
    {
        Device.ClearRecord();
        Device.Inject(sim::Fault::Error(0x73), {.On = step});
        EXPECT_EQ(Printer.Run([](TFiscalPrinter& p) { return SendAuth(p, p.Command(Cmd::OpenSession)); }), 0x73);
        EXPECT_EQ(Device.Count(0xE0), 0u);
    }
    // A wrong key passes FF66h, and the device then refuses the command.
    Printer.AuthKey = OtherKey;
    EXPECT_EQ(Printer.Run(OpenSession), 0xD5);
    EXPECT_FALSE(Device.State().Shift.IsOpen);
}

TEST_F(Authorization, TakesTheStoredKeyOnceWhenTheSettingSaysSo)
{
    ConnectDevice();
    Printer.AuthKeyStorageType = 1;
    Printer.AuthKey = OtherKey;
    // Without a stored key, an all-zero one.
    Device.Change([](sim::Device& d) { d.AuthKey = sim::Octets(16, 0); });
    ASSERT_TRUE(Succeeds([](TFiscalPrinter& p) { return SendAuth(p, p.Command(Cmd::Beep)); }));
    EXPECT_EQ(Device.Trace(), "FF65 FF66 13");

    SaveAuthKey(HexToStr(DeviceKey));
    Device.Change([](sim::Device& d) { d.AuthKey = "00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF"_hex; });
    ASSERT_TRUE(Succeeds(OpenSession));
    // Read once: a key stored behind the engine's back is not seen.
    SaveAuthKey(HexToStr(OtherKey));
    EXPECT_EQ(GetAuthKey(Printer), HexToStr(DeviceKey));

    ASSERT_TRUE(Succeeds([](TFiscalPrinter& p) { return SaveAuthKey(p); }));
    EXPECT_EQ(Printer.AuthKey, L"");
    EXPECT_EQ(Printer.SavedAuthKey, HexToStr(OtherKey));
    EXPECT_EQ(ReadAuthKey(), HexToStr(OtherKey));
}

TEST_F(Authorization, WritesAFirstKeyInTheClearAndStoresItOnceAccepted)
{
    Device.Change([](sim::Device& d) {
        d.AuthKey.clear();
        d.Model = d.Model.Without(sim::Capability::Authorisation);
    });
    SetUin("12345");
    Printer.AuthKey = OtherKey;
    ConnectDevice();

    Device.Inject(sim::Fault::Error(0x33), {.On = 0xFEE9});
    EXPECT_EQ(Printer.Run([](TFiscalPrinter& p) { return WriteAuthKey(p); }), 0x33);
    EXPECT_EQ(ReadAuthKey(), Bytes());

    Printer.SavedAuthKey = Bytes(16, 1);
    ASSERT_TRUE(Succeeds([](TFiscalPrinter& p) { return WriteAuthKey(p); }));
    EXPECT_EQ(Device.Last(0xFEE9),
              "FE E9 | 0F 0E 0D 0C 0B 0A 09 08 07 06 05 04 03 02 01 00 | 39 30 00 00 00 00 00 00 | "
              "00 00 00 00 00 00 00 00"_hex);
    EXPECT_EQ(DeviceKeyNow(), HexToStr(OtherKey));
    EXPECT_EQ(ReadAuthKey(), HexToStr(OtherKey));
    EXPECT_TRUE(Printer.SavedAuthKey.empty());

    // The device is identified again, and now asks for proofs.
    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(OpenSession));
    EXPECT_EQ(Device.Trace(), "FC F7 2E 1E FF65 FF66 E0");
}

TEST_F(Authorization, ReplacesTheKeyUnderTheOneItReplaces)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds([](TFiscalPrinter& p) { return SaveAuthKey(p); }));
    Printer.AuthKeyStorageType = 1;
    Printer.AuthKey = OtherKey;
    ASSERT_TRUE(Succeeds([](TFiscalPrinter& p) { return RewriteAuthKey(p); }));
    EXPECT_EQ(Device.Last(0xFEE9).size(), 34u);
    EXPECT_EQ(DeviceKeyNow(), HexToStr(OtherKey));
    EXPECT_EQ(ReadAuthKey(), HexToStr(OtherKey));
    ASSERT_TRUE(Succeeds(OpenSession));
}

TEST_F(Authorization, RefusesAKeyOfAnyOtherLengthAndAnUnreadableUin)
{
    ConnectDevice();
    for (const std::wstring_view key :
         {L"", L"00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE", L"00112233445566778899AABBCCDDEEFF00"})
    {
        Printer.AuthKey = key;
        EXPECT_TRUE(Rejects([](TFiscalPrinter& p) { return WriteAuthKey(p); }, L"AuthKey"));
        EXPECT_TRUE(Rejects([](TFiscalPrinter& p) { return RewriteAuthKey(p); }, L"AuthKey"));
    }

    // A second SaveAuthKey, after the first has emptied AuthKey, must not wipe the stored key.
    Printer.AuthKey = DeviceKey;
    ASSERT_TRUE(Succeeds([](TFiscalPrinter& p) { return SaveAuthKey(p); }));
    EXPECT_TRUE(Rejects([](TFiscalPrinter& p) { return SaveAuthKey(p); }, L"AuthKey"));
    EXPECT_EQ(ReadAuthKey(), HexToStr(DeviceKey));

    Printer.AuthKey = OtherKey;
    SetUin("12a45");
    EXPECT_EQ(Printer.Run([](TFiscalPrinter& p) { return WriteAuthKey(p); }), DriverCode::Unknown);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Некорректный uin");
    EXPECT_EQ(Device.Count(0xFEE9), 0u);
}

TEST_F(Authorization, ResetsTheDevicesKeyAndLeavesTheStoredOne)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds([](TFiscalPrinter& p) { return SaveAuthKey(p); }));
    ASSERT_TRUE(Succeeds([](TFiscalPrinter& p) { return ResetAuthKey(p); }));
    EXPECT_EQ(Device.Last(0xFEE8), "FE E8 | 5A C3 96 3C"_hex);
    EXPECT_TRUE(DeviceKeyNow().empty());
    EXPECT_EQ(ReadAuthKey(), HexToStr(DeviceKey));
    ASSERT_TRUE(Succeeds([](TFiscalPrinter& p) { return DeleteAuthKey(p); }));
    EXPECT_EQ(ReadAuthKey(), HexToStr(DeviceKey));

    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(OpenSession));
    EXPECT_EQ(Device.Trace(), "FC F7 2E 1E E0");
}

} // namespace
} // namespace tovex::test
