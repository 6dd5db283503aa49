// "CashControl.cfg": one entry of a 16-bit resource file whose data are a serialised tree of the settings objects.
#include "integrations/monitoring/feed_params.h"

#include "platform/bytes.h"
#include "platform/code_page.h"
#include "platform/exception.h"
#include "platform/files.h"

#include <algorithm>
#include <array>

namespace tovex
{
namespace
{

constexpr Byte NumberedType = 0xFF; // the resource type follows as a number, not as a name
constexpr std::uint16_t RCData = 0x000A;
constexpr std::string_view ResourceName = "TCASHPARAMS";
constexpr std::uint16_t MemoryFlags = 0x1030;
constexpr std::string_view Signature = "TPF0";
// Both class names are stored in the file and compared exactly on reading; changing either makes
// existing files unreadable.
constexpr std::string_view ListClass = "TCashParams";
constexpr std::string_view ItemClass = "TCashParam";
// The same zero byte would be the length of an empty name, so no property or class name in a list
// may be empty.
constexpr Byte EndOfList = 0;

// The byte in front of each value. False and True carry no data after it: the type is the value.
enum class ValueType : Byte
{
    Int8 = 0x02,
    Int16 = 0x03,
    Int32 = 0x04,
    String = 0x06,
    Ident = 0x07,
    False = 0x08,
    True = 0x09,
    LString = 0x0C,
    WString = 0x12,
    UTF8String = 0x14,
};

// The index is the enumerator's value in both directions, so the order must follow
// TCashControlMode.
constexpr std::array<std::wstring_view, 2> ModeNames = {L"cmCommonParams", L"cmPortParams"};
// Ordered as TNetProtocol, for the same reason.
constexpr std::array<std::wstring_view, 2> NetProtocolNames = {L"npUDP", L"npTCP"};

// Only builds the error; the caller throws it, and TCashParams::Load answers by going back to the
// defaults.
EConvertError BadFile(std::wstring_view what)
{
    return EConvertError(L"CashControl.cfg: " + std::wstring(what));
}

// Appends the parts of the tree in the order of the calls and does not check that order. An object
// is its class name, its own name, its properties, End, its children and End.
class StreamWriter
{
public:
    // The length takes one byte, so the text must not exceed 255 bytes.
    void ShortString(std::string_view text)
    {
        FOut.WriteByte(static_cast<Byte>(text.size()));
        FOut.WriteBytes(AsBytes(text));
    }

    void Name(std::string_view name) { ShortString(name); }

    void Integer(std::string_view name, std::int64_t value)
    {
        Name(name);
        // The smallest type that holds the value is used: 127 goes as Int8, 128 as Int16 and 32768
        // as Int32.
        if (value >= -128 && value <= 127)
            Typed(ValueType::Int8).WriteInt(value, 1);
        else if (value >= -32768 && value <= 32767)
            Typed(ValueType::Int16).WriteInt(value, 2);
        else
            Typed(ValueType::Int32).WriteInt(value, 4);
    }

    void Boolean(std::string_view name, bool value)
    {
        Name(name);
        Typed(value ? ValueType::True : ValueType::False);
    }

    void Ident(std::string_view name, std::wstring_view value)
    {
        Name(name);
        const std::string text = ToUtf8(value);
        Typed(ValueType::Ident);
        ShortString(text);
    }

    // Only a text that is not empty is written; reading gives the others their defaults.
    void Text(std::string_view name, std::wstring_view value)
    {
        if (value.empty())
            return;
        Name(name);
        const std::string utf8 = ToUtf8(value);
        // With ASCII alone, UTF-8 has one byte for each character, so the limit below counts both.
        if (std::ranges::all_of(value, [](wchar_t c) { return c < 0x80; }))
        {
            // 255 bytes is the most that a one-byte length can tell; a longer text needs LString
            // with its four-byte length.
            if (utf8.size() < 256)
            {
                Typed(ValueType::String);
                ShortString(utf8);
            }
            else
            {
                Typed(ValueType::LString).WriteDWord(static_cast<std::int64_t>(utf8.size()));
                FOut.WriteBytes(AsBytes(utf8));
            }
        }
        else if (utf8.size() >= 2 * value.size())
        {
            // Two-byte units are used when UTF-8 would be no shorter. "Общие" takes 10 bytes
            // either way and goes here, with the length 5, counted in units.
            Typed(ValueType::WString).WriteDWord(static_cast<std::int64_t>(value.size()));
            for (const wchar_t unit : value)
                FOut.WriteWord(unit);
        }
        else
        {
            // Mixed text is shorter in UTF-8: four Cyrillic letters, a space and a digit take 10
            // bytes against 12. The length here counts bytes, not units.
            Typed(ValueType::UTF8String).WriteDWord(static_cast<std::int64_t>(utf8.size()));
            FOut.WriteBytes(AsBytes(utf8));
        }
    }

    void End() { FOut.WriteByte(EndOfList); }

    Bytes Take() { return FOut.Take(); }

private:
    // Returns the writer so that the value can be chained directly after its type.
    ByteWriter& Typed(ValueType type) { return FOut.WriteByte(static_cast<Byte>(type)); }

    ByteWriter FOut;
};

// The counterpart of StreamWriter. Each value method takes the type byte first and raises when it
// does not fit what the caller expects, so a damaged file is not read on out of step.
class StreamReader
{
public:
    explicit StreamReader(ByteView data) : FIn(data) {}

    std::string ShortString() { return std::string(AsChars(FIn.ReadBytes(FIn.ReadByte()))); }

    // Nothing at the end of a list.
    std::optional<std::string> NextName()
    {
        // The byte is either the end mark, which stays consumed, or the length of a name, which
        // ShortString needs to read again; hence the step back.
        if (FIn.ReadByte() == EndOfList)
            return std::nullopt;
        FIn.Seek(FIn.Position() - 1);
        return ShortString();
    }

    std::int64_t Integer()
    {
        // Any of the three widths is accepted for any property, since the writer chooses by value.
        switch (static_cast<ValueType>(FIn.ReadByte()))
        {
        case ValueType::Int8:
            // The cast to a signed type restores the sign: the byte FF is -1, not 255.
            return static_cast<std::int8_t>(FIn.ReadByte());
        case ValueType::Int16:
            return static_cast<std::int16_t>(FIn.ReadWord());
        case ValueType::Int32:
            return static_cast<std::int32_t>(FIn.ReadDWord());
        default:
            throw BadFile(L"an integer was expected");
        }
    }

    bool Boolean()
    {
        switch (static_cast<ValueType>(FIn.ReadByte()))
        {
        case ValueType::False:
            return false;
        case ValueType::True:
            return true;
        default:
            throw BadFile(L"a Boolean was expected");
        }
    }

    // Returns the position of the name, which the callers cast to their enumeration. Letter case
    // matters.
    template <std::size_t N>
    int Ident(const std::array<std::wstring_view, N>& names)
    {
        if (static_cast<ValueType>(FIn.ReadByte()) != ValueType::Ident)
            throw BadFile(L"a name was expected");
        const std::wstring name = FromUtf8(ShortString());
        const auto found = std::ranges::find(names, name);
        if (found == names.end())
            throw BadFile(L"unknown value " + name);
        return static_cast<int>(found - names.begin());
    }

    std::wstring Text()
    {
        switch (static_cast<ValueType>(FIn.ReadByte()))
        {
        case ValueType::String:
            return FromUtf8(ShortString());
        case ValueType::LString:
        case ValueType::UTF8String:
            // One decoding serves both types, because the writer uses LString for ASCII only,
            // which reads the same as UTF-8.
            return FromUtf8(AsChars(FIn.ReadBytes(FIn.ReadDWord())));
        case ValueType::WString:
        {
            const std::uint32_t length = FIn.ReadDWord();
            // The stored length counts two-byte units, so twice as many bytes are taken.
            ByteReader units(FIn.ReadBytes(std::size_t{length} * 2));
            std::wstring text;
            while (!units.AtEnd())
                text += static_cast<wchar_t>(units.ReadWord());
            return text;
        }
        default:
            throw BadFile(L"a text was expected");
        }
    }

    void Expect(std::string_view expected, std::wstring_view what)
    {
        if (ShortString() != expected)
            throw BadFile(what);
    }

    // For the signature, which stands in the data without a length byte.
    ByteReader& In() { return FIn; }

private:
    ByteReader FIn;
};

// Writes one set as a child object. The properties carry names, so ReadItem does not depend on
// their order, but the two End calls must stay in place.
void WriteItem(StreamWriter& out, const TCashParamRec& item)
{
    out.ShortString(ItemClass);
    out.ShortString("");
    out.Text("Port", item.Port);
    out.Text("Host", item.Host);
    out.Text("Caption", item.Caption);
    out.Integer("Password", item.Password);
    // The at call raises if the value has no name, rather than writing something that cannot be
    // read back.
    out.Ident("NetProtocol", NetProtocolNames.at(static_cast<std::size_t>(item.NetProtocol)));
    out.Integer("HeaderLineCount", item.HeaderLineCount);
    out.Integer("CashProtocol", item.CashProtocol);
    out.Boolean("UseTextAsWareName", item.UseTextAsWareName);
    out.Integer("WareNameLineNumber", item.WareNameLineNumber);
    out.Text("PosControlReceiptSeparator", item.PosControlReceiptSeparator);
    out.End(); // properties
    out.End(); // children
}

// Expects the class name to be consumed already. The item arrives with its defaults, which stay
// for any property the file leaves out, such as an empty text; a repeated property takes its last
// value.
void ReadItem(StreamReader& in, TCashParamRec& item)
{
    in.ShortString(); // the component's name, always empty
    while (const auto name = in.NextName())
    {
        if (*name == "Port")
            item.Port = in.Text();
        else if (*name == "Host")
            item.Host = in.Text();
        else if (*name == "Caption")
            item.Caption = in.Text();
        else if (*name == "PosControlReceiptSeparator")
            item.PosControlReceiptSeparator = in.Text();
        else if (*name == "Password")
            item.Password = static_cast<int>(in.Integer());
        else if (*name == "HeaderLineCount")
            item.HeaderLineCount = static_cast<int>(in.Integer());
        else if (*name == "WareNameLineNumber")
            item.WareNameLineNumber = static_cast<int>(in.Integer());
        else if (*name == "CashProtocol")
            item.CashProtocol = static_cast<std::uint32_t>(in.Integer());
        else if (*name == "NetProtocol")
            item.NetProtocol = static_cast<TNetProtocol>(in.Ident(NetProtocolNames));
        else if (*name == "UseTextAsWareName")
            item.UseTextAsWareName = in.Boolean();
        else if (*name == "Tag")
            in.Integer();
        else
            throw BadFile(L"unknown property " + FromUtf8(*name));
    }
    // This call also consumes the end mark of the empty child list, which leaves the reader at the
    // next set.
    if (in.NextName())
        throw BadFile(L"a parameter set has no children");
}

} // namespace

// Joins the two layers of the file: the resource header outside, the object tree inside. It is a
// friend of TCashParams because it works on the private list of sets.
class CashParamsFile
{
public:
    static Bytes Write(const TCashParams& params)
    {
        StreamWriter out;
        out.ShortString(ListClass);
        out.ShortString("");
        out.Ident("Mode", ModeNames.at(static_cast<std::size_t>(params.Mode)));
        out.Boolean("Enabled", params.Enabled);
        out.Integer("ItemIndex", params.ItemIndex);
        // Ends the properties of the list object; the sets that follow are its children.
        out.End();
        for (const TCashParamRec& item : params.FItems)
            WriteItem(out, item);
        out.End();
        // The tree is finished before the header is begun, because the header states its size.
        Bytes objects = out.Take();

        ByteWriter file;
        file.WriteByte(NumberedType).WriteWord(RCData);
        file.WriteBytes(AsBytes(ResourceName)).WriteByte(0);
        file.WriteWord(MemoryFlags);
        // The size includes the four bytes of the signature: 500 bytes of objects are announced as
        // 504.
        file.WriteDWord(static_cast<std::int64_t>(Signature.size() + objects.size()));
        file.WriteBytes(AsBytes(Signature)).WriteBytes(objects);
        return file.Take();
    }

    // Fills the settings as it goes, so an error leaves them partly changed; a caller that needs
    // whole settings must restore them, as TCashParams::Load does.
    static void Read(TCashParams& params, ByteView data)
    {
        ByteReader file(data);
        if (file.ReadByte() != NumberedType || file.ReadWord() != RCData)
            throw BadFile(L"not a resource");
        // The name is passed over up to its zero byte and not compared.
        while (file.ReadByte() != 0)
            ; // the resource's name
        // Skips the memory flags, which have no bearing on the settings.
        file.ReadWord();
        // The reader gets just the announced number of bytes; anything after them in the file is
        // ignored.
        StreamReader in(file.ReadBytes(file.ReadDWord()));
        if (AsChars(in.In().ReadBytes(Signature.size())) != Signature)
            throw BadFile(L"wrong signature");
        in.Expect(ListClass, L"wrong class");
        in.ShortString();
        // Without this the sets of the file would be added after the 257 default ones, and index 0
        // would still be the default common set.
        params.FItems.clear();
        while (const auto name = in.NextName())
        {
            if (*name == "Mode")
                params.Mode = static_cast<TCashControlMode>(in.Ident(ModeNames));
            else if (*name == "Enabled")
                params.Enabled = in.Boolean();
            else if (*name == "ItemIndex")
                params.ItemIndex = static_cast<int>(in.Integer());
            else if (*name == "Tag")
                in.Integer();
            else
                throw BadFile(L"unknown property " + FromUtf8(*name));
        }
        // A class name is stored like a property name, so NextName also finds the end of the
        // children.
        while (const auto className = in.NextName())
        {
            if (*className != ItemClass)
                throw BadFile(L"unknown class " + FromUtf8(*className));
            // The new set is filled in place; the reference holds because no other set is added
            // until ReadItem returns.
            ReadItem(in, params.Add());
        }
    }
};

void TCashParams::LoadFromFile(const std::wstring& path)
{
    if (FileExists(path))
        CashParamsFile::Read(*this, ReadFileData(path));
}

void TCashParams::SaveToFile(const std::wstring& path) const
{
    // The whole content is built in memory before the write begins, so an error while building it
    // leaves the file on disk untouched.
    WriteFileData(path, CashParamsFile::Write(*this));
}

} // namespace tovex
