/*
 * Checks the settings in TCashParams: which set applies to a port, the exact bytes of the file
 * they are saved in, and what survives saving and loading. Set 0 is the common one and sets 1 to
 * 256 belong to the COM ports of the same number; the mode decides whether the port is looked at.
 * Each file test works in a scratch directory, and failures of Load and Save are looked for in the
 * captured log, as these calls do not throw.
 */
#include "integrations/monitoring/feed_params.h"
#include "platform/code_page.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/format.h"
#include "support/checks.h"
#include "support/foundation/captured_log.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace tovex::test
{
namespace
{

using namespace std::literals;
using testing::HasSubstr;

TEST(FeedParams, DefaultsAreACommonSetAndOneForEachPort)
{
    TCashParams params;
    params.SetDefaults();
    ASSERT_EQ(params.GetCount(), 257u);
    EXPECT_EQ(params.GetItem(0).Caption, L"Общие");
    EXPECT_EQ(params.GetItem(1).Caption, L"COM1");
    EXPECT_EQ(params.GetItem(256).Caption, L"COM256");
    for (std::size_t i = 0; i < params.GetCount(); ++i)
    {
        const TCashParamRec& item = params.GetItem(i);
        EXPECT_EQ(std::tie(item.Port, item.Host, item.NetProtocol, item.CashProtocol, item.Password),
                  std::tuple(L"4000", L"127.0.0.1", TNetProtocol::npTCP, 0u, 30));
    }
    EXPECT_FALSE(params.Enabled);
}

TEST(FeedParams, ThePortChoosesTheSetOnlyInPerPortMode)
{
    TCashParams params;
    params.SetDefaults();
    // The caption is changed to small letters to show that the lookup below does not depend on
    // their case.
    params.GetItem(12).Caption = L"com12";
    EXPECT_EQ(&params.GetCurrentParam(0), &params.GetItem(0));
    // In the common mode the port is not checked, so even 300, for which there is no set, gets set
    // 0.
    EXPECT_EQ(&params.GetCurrentParam(300), &params.GetItem(0));

    params.Mode = TCashControlMode::cmPortParams;
    EXPECT_EQ(&params.GetCurrentParam(12), &params.GetItem(12));
    // Both ends of the range are tried. Set 0 exists, but it is no port, so port 0 fails just like
    // 257.
    for (const int port : {0, 257})
        EXPECT_EQ(FailureOf([&] { params.GetCurrentParam(port); }), Format(L"Параметры не найдены, COM%d.", port));
}

TEST(FeedParams, TheFileIsAResourceOfTheSerialisedSets)
{
    TCashParams params(ScratchPath(L"CashControl.cfg"));
    params.SetDefaults();
    params.Save();
    const Bytes file = ReadFileData(ScratchPath(L"CashControl.cfg"));
    ByteReader in(file);
    // Three bytes, the eleven letters of the name and its closing zero make 15. With the word and
    // the double word read next the header has 21 bytes, and the size it states is that of the
    // rest.
    EXPECT_EQ(ToBytes(in.ReadBytes(15)),
              Bytes({0xFF, 0x0A, 0x00, 'T', 'C', 'A', 'S', 'H', 'P', 'A', 'R', 'A', 'M', 'S', 0}));
    EXPECT_EQ(in.ReadWord(), 0x1030);
    EXPECT_EQ(in.ReadDWord(), file.size() - 21);

    // The root, its three properties, and the first set up to its caption, written in UTF-16.
    Bytes start = ToBytes(AsBytes("TPF0\x0BTCashParams\x00\x04Mode\x07\x0E"
                                  "cmCommonParams\x07"
                                  "Enabled\x08\x09ItemIndex\x02\x00\x00"
                                  "\x0ATCashParam\x00\x04Port\x06\x04"
                                  "4000\x04Host\x06\x09"
                                  "127.0.0.1\x07"
                                  "Caption\x12\x05\x00\x00\x00"s));
    // Five characters were announced above, each written with its low byte first.
    for (const wchar_t unit : std::wstring_view(L"Общие"))
        Append(start, Bytes{static_cast<Byte>(unit & 0xFF), static_cast<Byte>(unit >> 8)});
    EXPECT_EQ(ToBytes(in.ReadBytes(start.size())), start);
    // A port's caption is a plain string.
    const Bytes com1 = ToBytes(AsBytes("\x07"
                                       "Caption\x06\x04"
                                       "COM1"s));
    EXPECT_NE(std::ranges::search(file, com1).begin(), file.end());
}

TEST(FeedParams, WhatIsSavedIsLoadedAndAnEmptyTextFallsBackToItsDefault)
{
    const std::wstring path = ScratchPath(L"CashControl.cfg");
    TCashParams saved(path);
    saved.SetDefaults();
    saved.Enabled = true;
    saved.Mode = TCashControlMode::cmPortParams;
    saved.ItemIndex = 7;
    TCashParamRec& set = saved.GetItem(3);
    // The values are chosen to be awkward: an empty host, a password beyond 16 bits, a negative
    // line count and text outside ASCII. Host is the one that must not come back as saved: it
    // loads as 127.0.0.1.
    set = {.Port = L"5000",
           .Host = L"",
           .Caption = L"COM3",
           .Password = 300000,
           .HeaderLineCount = -200,
           .NetProtocol = TNetProtocol::npUDP,
           .UseTextAsWareName = true,
           .WareNameLineNumber = 2,
           .CashProtocol = 2,
           .PosControlReceiptSeparator = L"*** Чек ***"};
    // 300 characters do not fit a length of one byte, so this text needs another form than the
    // short captions.
    saved.GetItem(4).PosControlReceiptSeparator = std::wstring(300, L'-');
    saved.Save();

    TCashParams loaded(path);
    loaded.Load();
    EXPECT_TRUE(loaded.Enabled);
    EXPECT_EQ(loaded.Mode, TCashControlMode::cmPortParams);
    EXPECT_EQ(loaded.ItemIndex, 7);
    ASSERT_EQ(loaded.GetCount(), 257u);
    const TCashParamRec& read = loaded.GetItem(3);
    EXPECT_EQ(
        std::tie(read.Port, read.Host, read.Caption, read.Password, read.HeaderLineCount, read.NetProtocol,
                 read.UseTextAsWareName, read.WareNameLineNumber, read.CashProtocol, read.PosControlReceiptSeparator),
        std::tuple(L"5000", L"127.0.0.1", L"COM3", 300000, -200, TNetProtocol::npUDP, true, 2, 2u, L"*** Чек ***"));
    EXPECT_EQ(loaded.GetItem(4).PosControlReceiptSeparator, std::wstring(300, L'-'));

    TCashParams assigned;
    assigned.Assign(loaded);
    // Assign takes over the sets but not the selected index, which was 7 in the source.
    EXPECT_EQ(assigned.ItemIndex, 0);
    EXPECT_EQ(assigned.GetItem(3).Port, L"5000");
}

TEST(FeedParams, AFileThatCannotBeReadOrWrittenIsLogged)
{
    const CapturedLog log;
    const std::wstring path = ScratchPath(L"CashControl.cfg");
    TCashParams params(path);
    params.SetDefaults();
    params.Enabled = true;
    params.Save();
    Bytes file = ReadFileData(path);
    // Cuts the end off, so the file holds less than its header states.
    file.resize(file.size() - 10);
    WriteFileData(path, file);

    // The object was enabled before the call. A failed load must not leave it so, nor with half of
    // the sets: it ends with the full 257 and disabled.
    params.Load();
    EXPECT_FALSE(params.Enabled);
    EXPECT_EQ(params.GetCount(), 257u);
    EXPECT_THAT(log.Text(), HasSubstr(L"TCashParams.Load="));

    // The directory does not exist, so the file cannot be created.
    TCashParams unwritable(ScratchPath(L"missing\\CashControl.cfg"));
    unwritable.SetDefaults();
    unwritable.Save();
    EXPECT_THAT(log.Text(), HasSubstr(L"[ERROR] TCashParams.Save"));
}

} // namespace
} // namespace tovex::test
