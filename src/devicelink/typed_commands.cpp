/*
 * Translates typed device commands to and from their bytes. Encode writes the In fields in wire
 * order, and Decode fills the Out fields from the answer after checking its least length. Some
 * Decode methods also rely on In fields, such as a block or field size, so the object that made
 * the request must decode its answer.
 */
#include "devicelink/typed_commands.h"

#include "foundation/driver_error.h"
#include "foundation/log_file.h"
#include "platform/code_page.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

constexpr std::size_t FieldNameSize = 40;

// The minimum covers the fields that must be there; whatever is missing beyond it reads as zeros
// instead of raising.
ByteReader ReaderOf(ByteView data, std::size_t minimum)
{
    CheckMinLength(data, minimum);
    return ByteReader(data, ByteReader::PastEnd::Zeros);
}

std::wstring PaddedText(ByteView data)
{
    return TrimRight(FromAnsi(data));
}

} // namespace

// Only a lower bound: longer answers pass.
void CheckMinLength(ByteView data, std::size_t minimum)
{
    if (data.size() < minimum)
        RaiseError(DriverCode::InvalidAnswerLength);
}

void TFNGetBufferDataCommand::Encode(ByteWriter& request) const
{
    request.WriteDWord(InPassword);
}

void TFNGetBufferDataCommand::Decode(ByteView data)
{
    // A word for the length and a byte for the block size, 2 + 1.
    ByteReader reader = ReaderOf(data, 3);
    OutDataLength = reader.ReadWord();
    OutDataBlockSize = reader.ReadByte();
    GlobalLogger().Debug(L">>%s", data);
}

void TFNReadBufferDataBlockCommand::Encode(ByteWriter& request) const
{
    request.WriteDWord(InPassword).WriteWord(InDataBlockNumber).WriteByte(InDataLength);
}

void TFNReadBufferDataBlockCommand::Decode(ByteView data)
{
    // A short block would leave a hole in the message.
    CheckMinLength(data, InDataLength);
    OutDataBlock = ToBytes(data);
}

void TFNStartWriteBufferDataCommand::Encode(ByteWriter& request) const
{
    request.WriteDWord(InPassword).WriteWord(InDataLength);
}

void TFNStartWriteBufferDataCommand::Decode(ByteView data)
{
    OutDataBlockSize = ReaderOf(data, 1).ReadByte();
}

void TFNWriteBufferDataBlockCommand::Encode(ByteWriter& request) const
{
    // The block's size travels in one byte, so a block must not exceed 255 bytes.
    request.WriteDWord(InPassword).WriteWord(InDataBlockNumber).WriteByte(InDataBlock.size()).WriteBytes(InDataBlock);
}

void TGetDeviceMetricsCommand::Decode(ByteView data)
{
    ByteReader reader = ReaderOf(data, 6);
    OutDeviceType = reader.ReadByte();
    OutDeviceSubType = reader.ReadByte();
    OutProtocolVersion = reader.ReadByte();
    OutProtocolSubVersion = reader.ReadByte();
    OutModel = reader.ReadByte();
    OutLanguage = reader.ReadByte();
    // The name has no length of its own: it is all that follows the six fixed bytes, and may be
    // empty.
    OutDeviceName = PaddedText(reader.ReadRest());
}

void TReadFieldStructCommand::Encode(ByteWriter& request) const
{
    request.WriteDWord(InPassword).WriteByte(InTableNumber).WriteByte(InFieldNumber);
}

void TReadFieldStructCommand::Decode(ByteView data)
{
    // The limits lie outside the minimum, as their width is known only from the answer. A numeric
    // field of size 2 takes 40 + 1 + 1 + 2 + 2 = 46 bytes; for a string they are not read and stay
    // 0.
    ByteReader reader = ReaderOf(data, FieldNameSize + 2);
    OutFieldName = PaddedText(reader.ReadBytes(FieldNameSize));
    OutIsString = reader.ReadByte() != 0;
    OutFieldSize = reader.ReadByte();
    OutMinValue = OutIsString ? 0 : static_cast<int>(reader.ReadInt(OutFieldSize));
    OutMaxValue = OutIsString ? 0 : static_cast<int>(reader.ReadInt(OutFieldSize));
}

void ReadTableCommand::Encode(ByteWriter& request) const
{
    // The field's size is not sent; Decode needs it to interpret the answer, so it must be set
    // beforehand.
    request.WriteDWord(InPassword).WriteByte(InTableNumber).WriteWord(InRowNumber).WriteByte(InFieldNumber);
}

void TReadTableIntCommand::Decode(ByteView data)
{
    OutValue = static_cast<int>(ReaderOf(data, InFieldSize).ReadInt(InFieldSize));
}

void TReadTableStrCommand::Decode(ByteView data)
{
    // Bytes past the field's size are left out, and only the padding on the right is trimmed.
    OutValue = PaddedText(Slice(data, 0, InFieldSize));
}

} // namespace tovex
