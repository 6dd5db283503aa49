/*
 * Runs the XMODEM sender against a scripted device at the other end of a serial pair. FakeLoader
 * plays the device on its own thread, from the enquiry and the reboot to the last block, and
 * records what it receives, while the test thread runs SendFile. A test sets the script fields
 * before Start and reads the records after Finish, which joins the thread. In between, the two
 * sides meet on the line, in the sender's OnCancel hook and in atomic flags.
 */
#include "platform/files.h"
#include "plugins/firmware/xmodem.h"
#include "support/checks.h"
#include "support/foundation/captured_log.h"
#include "support/sandbox.h"
#include "support/serial_pair.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;

constexpr Byte ENQ = 0x05, ACK = 0x06, NAK = 0x15, EOT = 0x04;

// The device on the far end of the line: it answers ENQ, takes the reboot frame, and then acts as an XMODEM-CRC loader
// for an image of the size it is told. It takes over the sender's stop check, which StopSender answers.
class FakeLoader
{
public:
    // Takes the sender's only OnCancel hook until destruction, so the line and the sender must
    // outlive the loader, and two loaders must not share a sender at once.
    FakeLoader(SerialPair& line, TXModem& sender, std::size_t imageSize)
        : FLine(line), FSender(sender), FImageSize(imageSize)
    {
        // The sender asks at each of its check points; the first after the reboot comes once it has put aside what the
        // old firmware said and listens for the loader.
        FSender.OnCancel = [this] {
            if (FRebooted)
                FSenderListens = true;
            return StopSender.load();
        };
    }
    // Also covers a test that leaves early without calling Finish. The hook holds this object's
    // address and must go before a later SendFile could call it.
    ~FakeLoader()
    {
        Finish();
        FSender.OnCancel = nullptr;
    }

    std::vector<Byte> EnqAnswers{NAK}; // to each ENQ in turn; once they run out without a NAK the device gives up
    Bytes Noise;                       // sent before the "C"
    int NaksForFirstBlock = 0;
    // Called on the loader's thread with the count of blocks so far, resends included, before the
    // block is answered.
    std::function<void(int block)> OnBlock;
    int BlockWaitMs = SerialPair::DefaultTimeoutMs;
    std::atomic<bool> StopSender = false;

    void Start()
    {
        FThread = std::jthread([this] { Run(); });
    }
    // A second call does nothing, so the destructor can follow an explicit Finish.
    void Finish()
    {
        if (FThread.joinable())
            FThread.join();
    }

    Bytes RebootFrame;
    std::vector<Bytes> Blocks; // as they came, resends included
    Bytes Image;
    bool SawEot = false;

private:
    // Plays one session. A read that times out returns fewer bytes than asked, and the early
    // returns then leave the records as far as they got.
    void Run()
    {
        for (const Byte answer : EnqAnswers)
        {
            if (FLine.Read(1) != Bytes{ENQ})
                return;
            FLine.Write(Bytes{answer});
            if (answer == NAK)
                break;
        }
        // The script ran out without a NAK, so no reboot frame is awaited and RebootFrame stays
        // empty.
        if (EnqAnswers.empty() || EnqAnswers.back() != NAK)
            return;
        RebootFrame = FLine.Read(9);
        FLine.Write(Bytes{ACK, 0x02, 0x03, 0xFE, 0xF3, 0x00});
        if (FLine.Read(1) != Bytes{ACK})
            return;
        // The loader comes up once the sender listens, however long the scheduler keeps either of them waiting.
        FRebooted = true;
        if (!Eventually([this] { return FSenderListens.load(); }))
            return;
        // One call for the image is enough for a sender that listens; another could come after its first block.
        FLine.Write(Noise);
        FLine.Write(Bytes{'C'});
        Bytes pending;
        // The offset moves only when a block is acknowledged, so a resent block is read with the
        // same size again.
        for (std::size_t offset = 0; offset < FImageSize;)
        {
            const std::size_t size = std::min<std::size_t>(128, FImageSize - offset);
            // A block is 3 header bytes, the data and 2 CRC bytes. The last one is not padded: an
            // image of 257 bytes comes as reads of 133, 133 and 6.
            if (pending.size() < size + 5)
                Append(pending, FLine.Read(size + 5 - pending.size(), BlockWaitMs));
            if (pending.size() < size + 5)
                return;
            Bytes block(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(size + 5));
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(size + 5));
            Blocks.push_back(block);
            if (OnBlock)
                OnBlock(static_cast<int>(Blocks.size()));
            // A refused block stays in Blocks but never gets into Image.
            if (offset == 0 && NaksForFirstBlock > 0)
            {
                --NaksForFirstBlock;
                FLine.Write(Bytes{NAK});
                continue;
            }
            Image.insert(Image.end(), block.begin() + 3, block.end() - 2);
            offset += size;
            FLine.Write(Bytes{ACK});
        }
        // The sender should close with a single EOT; the loader notes it and sends no answer.
        if (pending.empty())
            pending = FLine.Read(1, 5000);
        SawEot = pending == Bytes{EOT};
    }

    SerialPair& FLine;
    TXModem& FSender;
    std::size_t FImageSize;
    std::atomic<bool> FRebooted = false;
    std::atomic<bool> FSenderListens = false;
    // Declared last, so it is joined before the fields its thread uses are destroyed.
    std::jthread FThread;
};

Bytes Image(std::size_t size)
{
    Bytes image(size);
    // The second term keeps the pattern from repeating every 256 bytes: byte 0 is 0 and byte 256
    // is 1, so swapped or repeated blocks show up.
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<Byte>(i * 7 + i / 256);
    return image;
}

std::wstring ImageFile(ByteView image)
{
    // The name is the same each time, so a later image replaces the earlier file.
    const std::wstring name = ScratchPath(L"upd_app.bin");
    WriteFileData(name, image);
    return name;
}

class XModemTest : public testing::Test
{
protected:
    SerialPair Line;
    TXModem Sender;

    void SetUp() override { Sender.PortNumber = Line.ComNumber(); }
};

TEST(XModemCRC, IsTheXModemVariant)
{
    const std::string check = "123456789";
    // 0x31C3 is the well-known check value of CRC-16/XMODEM for these nine digits.
    EXPECT_EQ(XModemCRC16(ByteView(reinterpret_cast<const Byte*>(check.data()), check.size())), 0x31C3);
    // The number is followed by its complement, and the CRC 0x58E5 goes high byte first.
    EXPECT_EQ(XModemBlock(0, Bytes{0x41}), (Bytes{0x01, 0x00, 0xFF, 0x41, 0x58, 0xE5}));
}

TEST_F(XModemTest, SendsTheImageInNumberedBlocksAfterRebootingTheDevice)
{
    struct Case
    {
        std::size_t Size;
        std::size_t LastBlock;
    };
    // The sizes cover a full last block, a last block of one byte, and 257 blocks, which take the
    // one-byte block number past 255.
    for (const Case& test : {Case{2 * 128, 128}, Case{2 * 128 + 1, 1}, Case{256 * 128 + 3, 3}})
    {
        SCOPED_TRACE(test.Size);
        const Bytes image = Image(test.Size);
        FakeLoader loader(Line, Sender, image.size());
        // The sender must skip these bytes and keep waiting for the "C"; the log check below looks
        // for the 7F.
        loader.Noise = Bytes{0x00, 0x7F};
        loader.Start();
        std::vector<int> percents;
        Sender.OnPercent = [&](const TXModem& sender) { percents.push_back(sender.Percent()); };

        CapturedLog log;
        Sender.SendFile(ImageFile(image));
        loader.Finish();

        // The second byte counts the six that follow it, and the last is the XOR of all after the
        // first: 06 ^ FE ^ F3 is 0B.
        EXPECT_EQ(loader.RebootFrame, (Bytes{0x02, 0x06, 0xFE, 0xF3, 0x00, 0x00, 0x00, 0x00, 0x0B}));
        EXPECT_EQ(loader.Image, image);
        EXPECT_TRUE(loader.SawEot);
        const std::size_t blocks = (test.Size + 127) / 128;
        ASSERT_EQ(loader.Blocks.size(), blocks);
        EXPECT_EQ(loader.Blocks.back().size(), test.LastBlock + 5);
        for (std::size_t i = 0; i < blocks; ++i)
        {
            const Bytes& block = loader.Blocks[i];
            // Numbers start at 1, so block i carries i + 1 and the complement 254 - i. At i = 255
            // both wrap, to 0x00 and 0xFF.
            EXPECT_EQ(block[1], static_cast<Byte>(i + 1));
            EXPECT_EQ(block[2], static_cast<Byte>(254 - i));
            const std::uint16_t crc = XModemCRC16(Slice(block, 3, block.size() - 5));
            EXPECT_EQ(block[block.size() - 2], crc >> 8);
            EXPECT_EQ(block[block.size() - 1], crc & 0xFF);
        }
        if (blocks > 255)
        {
            EXPECT_EQ(loader.Blocks[255][1], 0x00);
            EXPECT_EQ(loader.Blocks[255][2], 0xFF);
        }
        ASSERT_EQ(percents.size(), blocks);
        // Integer division: three blocks start at 33 percent, 257 blocks at 0.
        EXPECT_EQ(percents.front(), static_cast<int>(100 / blocks));
        EXPECT_EQ(percents.back(), 100);
        EXPECT_THAT(log.Text(), HasSubstr(L"Try to read sync char: 7F"));
        EXPECT_THAT(log.Text(), HasSubstr(L"Got XModem Sync char"));
    }
}

TEST_F(XModemTest, SendsARefusedBlockAgain)
{
    const Bytes image = Image(200);
    FakeLoader loader(Line, Sender, image.size());
    loader.NaksForFirstBlock = 2;
    loader.Start();
    Sender.SendFile(ImageFile(image));
    loader.Finish();
    // 200 bytes make two blocks, and the two refusals add two more copies of the first.
    ASSERT_EQ(loader.Blocks.size(), 4u);
    EXPECT_EQ(loader.Blocks[0], loader.Blocks[2]);
    EXPECT_EQ(loader.Image, image);
}

TEST_F(XModemTest, RebootsOnlyADeviceThatAnswersEnquiryWithNak)
{
    {
        FakeLoader loader(Line, Sender, 10);
        // The NAK comes on the fifth enquiry, which must still count; with a fifth ACK, as below,
        // the sender gives up.
        loader.EnqAnswers = {ACK, ACK, ACK, ACK, NAK};
        loader.Start();
        Sender.SendFile(ImageFile(Image(10)));
        loader.Finish();
        EXPECT_EQ(loader.Image, Image(10));
    }
    FakeLoader busy(Line, Sender, 10);
    busy.EnqAnswers = {ACK, ACK, ACK, ACK, ACK};
    busy.Start();
    EXPECT_EQ(FailureOf([&] { Sender.SendFile(ImageFile(Image(10))); }), L"Нет связи");
    busy.Finish();
    EXPECT_TRUE(busy.RebootFrame.empty());
}

TEST_F(XModemTest, StopsAtTheNextBlockWhenCancelled)
{
    const Bytes image = Image(10 * 128);
    FakeLoader loader(Line, Sender, image.size());
    // Once stopped, the sender sends no further block: a short wait for one shows it.
    loader.OnBlock = [&](int block) {
        if (block == 3)
        {
            // Set before this block is acknowledged, so the sender sees it before it can send
            // block 4. The third block is still accepted, hence three blocks in the image.
            loader.StopSender = true;
            loader.BlockWaitMs = 500;
        }
    };
    loader.Start();
    EXPECT_EQ(FailureOf([&] { Sender.SendFile(ImageFile(image)); }), L"Operation aborted");
    loader.Finish();
    EXPECT_EQ(loader.Blocks.size(), 3u);
    EXPECT_TRUE(loader.Image.size() == 3 * 128 && !loader.SawEot);
}

TEST_F(XModemTest, RefusesAnEmptyImageBeforeTouchingTheDevice)
{
    EXPECT_THAT(FailureOf([&] { Sender.SendFile(ImageFile({})); }), HasSubstr(L"Файл прошивки пуст"));
    // Not even an enquiry may reach the line.
    EXPECT_TRUE(Line.ReadSome(300).empty());
}

} // namespace
} // namespace tovex::test
