#include "plugins/firmware/dravik_client.h"

#include "fiscaldata/tlv_codec.h"
#include "foundation/binary.h"
#include "foundation/cipher.h"
#include "foundation/installation_keys.h"
#include "foundation/logger.h"
#include "foundation/translation.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/socket.h"
#include "platform/text.h"
#include "plugins/firmware/update_server.h"

#include <algorithm>

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TDravikClient");

namespace Tag
{
inline constexpr int RequestContainer = 8003;
inline constexpr int DateTime = 7000;
inline constexpr int FirmwareVersion = 8219;
inline constexpr int PartNumber = 8220;
inline constexpr int PartCount = 8221;
inline constexpr int FirmwareData = 8222;
inline constexpr int ServerAnswerCode = 8213;
inline constexpr int ServerFlags = 8215;
inline constexpr int KKMDocNumber = 8200;
} // namespace Tag

constexpr int ContainerKind = 5;

constexpr TDravikTag Tags[] = {
    {8101, 5, L"Запрос обновления ПО ККМ"},  {7000, 4, L"Дата, время"},          {8219, 4, L"Номер версии ПО"},
    {8220, 0, L"Номер запрашиваемой части"}, {8103, 5, L"Обновление ПО ККМ"},    {8225, 2, L"Номер документа Сервера"},
    {8221, 0, L"Количество частей"},         {8222, 3, L"файл данных"},          {8101, 5, L"Ответ сервера"},
    {8213, 0, L"Код ответа сервера"},        {8215, 1, L"Флаги ответа сервера"}, {8200, 2, L"Номер документа ККМ"},
    {8400, 5, L"Номер документа ККМ"},
};

// The service's answers hold a container and one inside it; anything deeper is damage.
constexpr int MaxContainerDepth = 8;

constexpr Byte Signature[] = {0x06, 0xDF, 0x09, 0x42};
constexpr std::string_view ProtocolVersion = "0101";
constexpr Byte HeaderTail[] = {0x00, 0x28, 0x00, 0x00};
constexpr std::size_t IdentifierField = 20;
constexpr std::size_t SerialDigits = 16;
// Before the body's length, and after it up to the body.
constexpr std::size_t HeaderHead = 32;
constexpr std::size_t HeaderRest = 12;

constexpr int ConnectTimeoutMs = 20'000;
constexpr int ReadTimeoutMs = 10'000;
constexpr std::int64_t FirstByteWaitMs = 10'000;
constexpr std::size_t ReadChunk = 4096;

[[noreturn]] void LengthError()
{
    throw Exception(L"TLV length error");
}

Bytes AsciiBytes(std::wstring_view text)
{
    Bytes bytes;
    for (const wchar_t c : text)
        bytes.push_back(static_cast<Byte>(c));
    return bytes;
}

void AddItem(Bytes& target, int tag, ByteView value)
{
    Append(target, IntToBin(tag, 2));
    Append(target, IntToBin(static_cast<std::int64_t>(value.size()), 2));
    Append(target, value);
}

std::wstring FlagText(bool value)
{
    return value ? L"True" : L"False";
}

} // namespace

const TDravikTag* FindDravikTag(int tag)
{
    const auto found = std::ranges::find(Tags, tag, &TDravikTag::Tag);
    return found == std::end(Tags) ? nullptr : &*found;
}

void TDravikTLVParser::Parse(ByteView data, TDravikAnswerRec& answer, int depth) const
{
    if (data.size() < 4 || depth > MaxContainerDepth)
        LengthError();
    for (std::size_t position = 0; position + 4 <= data.size();)
    {
        const int tag = static_cast<int>(BinToInt(data, position, 2));
        const std::size_t length = static_cast<std::size_t>(BinToInt(data, position + 2, 2));
        position += 4;
        const TDravikTag* known = FindDravikTag(tag);
        if (!known)
        {
            // The body's padding, or an item of a later protocol.
            position += length;
            continue;
        }
        if (length > data.size() - position)
            LengthError();
        const ByteView value = Slice(data, position, length);
        position += length;
        switch (tag)
        {
        case Tag::ServerAnswerCode:
            answer.ErrorCode = static_cast<int>(TFormatTLV::ValueTLV2Int(value));
            break;
        case Tag::ServerFlags:
            answer.FlagsServer = static_cast<int>(TFormatTLV::ValueTLV2Int(value));
            break;
        case Tag::KKMDocNumber:
            answer.KKMDocNumber = static_cast<int>(TFormatTLV::ValueTLV2Int(value));
            break;
        case Tag::FirmwareVersion:
            answer.FirmwareVersion = TFormatTLV::ValueTLV2UnixTime(value);
            break;
        case Tag::PartCount:
            answer.PartCount = static_cast<int>(TFormatTLV::ValueTLV2Int(value));
            break;
        case Tag::PartNumber:
            answer.PartNumber = static_cast<int>(TFormatTLV::ValueTLV2Int(value));
            break;
        case Tag::FirmwareData:
            answer.FirmwareData = ToBytes(value);
            answer.HasFirmwareData = true;
            break;
        default:
            break;
        }
        if (known->TagType == ContainerKind)
            Parse(value, answer, depth + 1);
    }
}

std::wstring DravikErrorToStr(int code)
{
    switch (code)
    {
    case 0:
        return GetRes(L"Сообщение принято");
    case 11:
        return GetRes(L"Сообщение принято, запрашиваемая информация отсутствует");
    case 21:
        return GetRes(L"Сообщение не принято, неисправимая ошибка");
    case 22:
        return GetRes(L"Сообщение не принято, сервер перегружен, попробуйте позже");
    case 23:
        return GetRes(L"Сообщение не принято, неверное СRC");
    case 24:
        return GetRes(L"Сообщение не принято, кассе не разрешено работать с выбранным Сервером");
    case 41:
        return GetRes(L"Принят запрос на начальную регистрацию. Неизвестный АРМИ");
    case 42:
        return GetRes(L"Принят запрос на начальную регистрацию. Не удалось расшифровать пакет АРМИ");
    case 43:
        return GetRes(L"Принят запрос на начальную регистрацию. Подпись пакета АРМИ недействительна..");
    case 44:
        return GetRes(L"Принят запрос на начальную регистрацию. Пакет АРМИ поврежден..");
    default:
        return GetRes(L"Неизвестная ошибка");
    }
}

TDravikClient::TDravikClient(std::wstring host, int port) : FHost(std::move(host)), FPort(port) {}

TDravikAnswerRec TDravikClient::CheckForUpdate(std::wstring_view serial, bool newFormat, DateTime firmwareDate)
{
    Logger.Debug(L"CheckForUpdate(%s:%d): %s %s %s", FHost, FPort, serial, FlagText(newFormat),
                 DateToStr(firmwareDate));
    return ReadPart(serial, newFormat, 1);
}

void TDravikClient::GetFirmware(std::wstring_view serial, bool newFormat, std::wstring& fileName, DateTime& date)
{
    Logger.Debug(L"GetFirmware(%s:%d): %s %s %s", FHost, FPort, serial, FlagText(newFormat), DateToStr(date));
    fileName.clear();
    const TDravikAnswerRec first = ReadPart(serial, newFormat, 1);
    CheckAnswer(first);
    Logger.Debug(L"DRAVIK FW version available: " + DateToStr(first.FirmwareVersion));
    if (date.DateOnly() == first.FirmwareVersion.DateOnly())
    {
        Logger.Debug(L"No update needed. Current version is " + DateToStr(first.FirmwareVersion));
        date = first.FirmwareVersion;
        return;
    }
    if (date > first.FirmwareVersion)
        Logger.Debug(L"Downgrade update");
    CheckCancelled();
    date = first.FirmwareVersion;
    fileName = GetFileName(date, newFormat);
    if (FileExists(fileName))
    {
        Logger.Debug(L"Firmware file already exists: " + fileName);
        return;
    }
    const std::wstring temporary = fileName + L".tmp";
    try
    {
        Logger.Debug(L"writing firmware to " + temporary);
        // Every part must carry its data: a part without them would leave a hole in the image.
        const auto checkData = [](const TDravikAnswerRec& answer, int part) {
            if (!answer.HasFirmwareData)
                throw Exception(Format(GetRes(L"Сервер не прислал данные части %d прошивки"), part));
        };
        checkData(first, 1);
        WriteFileData(temporary, first.FirmwareData);
        std::size_t size = first.FirmwareData.size();
        // The first answer tells how many parts the image has. What a later answer says of it is only logged:
        // taken as the bound, a smaller count or none would end the download early and leave the image short.
        int lastCount = first.PartCount;
        for (int part = 2; part <= first.PartCount; ++part)
        {
            Logger.Debug(L"FW read part %d/%d", part, lastCount);
            CheckCancelled();
            const TDravikAnswerRec answer = ReadPart(serial, newFormat, part);
            CheckAnswer(answer);
            checkData(answer, part);
            AppendFileData(temporary, answer.FirmwareData);
            size += answer.FirmwareData.size();
            lastCount = answer.PartCount;
        }
        if (size == 0)
            throw Exception(GetRes(L"Сервер прислал пустой файл прошивки"));
        Logger.Debug(L"Rename %s to %s", temporary, fileName);
        if (!RenameFile(temporary, fileName))
            throw Exception(Format(GetRes(L"Не удается переименовать %s в %s"), temporary, fileName));
    }
    catch (...)
    {
        RemoveFile(temporary);
        fileName.clear();
        throw;
    }
}

TDravikAnswerRec TDravikClient::ReadPart(std::wstring_view serial, bool newFormat, int part)
{
    FCancel = false;
    TDravikAnswerRec answer;
    TcpSocket connection = TcpSocket::Connect(FHost, FPort, ConnectTimeoutMs);
    connection.Write(GetPacket(serial, newFormat, part));
    Read(HeaderHead, connection);
    const Bytes length = Read(2, connection);
    Read(HeaderRest, connection);
    const Bytes body = Read(static_cast<std::size_t>(BinToInt(length, 0, 2)), connection);
    FParser.ParseTLV(AESDecrypt_Kalvor(body, GetKey(serial)), answer);
    return answer;
}

Bytes TDravikClient::GetPacket(std::wstring_view serial, bool newFormat, int part) const
{
    const std::wstring identifier = MakeUIN(serial, newFormat);
    Logger.Debug(L"GetPacket: %s %s %d", serial, identifier, part);
    const std::int64_t number = StrToInt64(identifier);
    const Bytes body = AESEncrypt_Kalvor(PKCS7Padding(GetContainer(part)), GetKey(serial));
    Bytes packet(std::begin(Signature), std::end(Signature));
    Append(packet, AsciiBytes(PadLeft(identifier, IdentifierField)));
    for (int i = 0; i < 2; ++i)
        Append(packet, AsciiBytes(std::wstring(ProtocolVersion.begin(), ProtocolVersion.end())));
    Append(packet, IntToBin(static_cast<std::int64_t>(body.size()), 2));
    Append(packet, IntToBin(number, 8));
    Append(packet, HeaderTail);
    Append(packet, body);
    Logger.Debug(ToHex(packet, L" "));
    return packet;
}

Bytes TDravikClient::GetContainer(int part)
{
    Bytes items;
    AddItem(items, Tag::DateTime, TFormatTLV::UnixTime2ValueTLV(Now()));
    AddItem(items, Tag::FirmwareVersion, IntToBin(0, 4)); // the version is not given
    AddItem(items, Tag::PartNumber, IntToBin(part, 4));
    Bytes container;
    AddItem(container, Tag::RequestContainer, items);
    return container;
}

Bytes TDravikClient::GetKey(std::wstring_view serial)
{
    Logger.Debug(L"GetKey: " + std::wstring(serial));
    Bytes key = AESEncrypt_Kalvor(AsciiBytes(serial), GetInstallationKey(InstallationKey::UpdateServiceKey));
    key.resize(AESBlockSize);
    return key;
}

std::wstring TDravikClient::MakeUIN(std::wstring_view serial, bool newFormat)
{
    // A longer number would not fit the packet's header.
    if (serial.size() > SerialDigits || !IsDigits(serial))
        throw Exception(Format(GetRes(L"Неверный заводской номер: \"%s\""), serial));
    const std::wstring identifier = (newFormat ? L"3" : L"4") + PadLeft(serial, SerialDigits, L'0');
    Logger.Debug(L"UIN = " + identifier);
    return identifier;
}

std::wstring TDravikClient::GetFileName(DateTime date, bool newFormat) const
{
    const std::wstring folder = JoinPath(FFilePath, FormatDateTime(L"yyyymmdd", date));
    CreateFolders(folder);
    return JoinPath(folder, FirmwareImageName(newFormat));
}

void TDravikClient::CheckCancelled() const
{
    if (FCancel || (FCancelled && FCancelled()))
        throw Exception(L"Aborted");
}

Bytes TDravikClient::Read(std::size_t count, TcpSocket& connection) const
{
    CheckCancelled();
    const std::int64_t start = TickCount();
    while (!connection.WaitForData(10))
    {
        CheckCancelled();
        if (TickCount() - start > FirstByteWaitMs)
            throw Exception(L"No answer from server");
    }
    Bytes data;
    while (data.size() < count)
    {
        CheckCancelled();
        Append(data, connection.Read(std::min(ReadChunk, count - data.size()), ReadTimeoutMs));
    }
    return data;
}

void TDravikClient::CheckAnswer(const TDravikAnswerRec& answer)
{
    if (answer.ErrorCode != 0)
        throw Exception(Format(L"Dravik server error: %d, %s", answer.ErrorCode, DravikErrorToStr(answer.ErrorCode)));
}

} // namespace tovex
