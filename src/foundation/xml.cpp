#include "foundation/xml.h"

#include "platform/files.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <pugixml.hpp>
#include <set>

namespace tovex
{
namespace
{

pugi::xml_node NodeOf(void* node)
{
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node));
}

bool IsElement(pugi::xml_node node)
{
    return node.type() == pugi::node_element;
}

bool IsForbidden(wchar_t character)
{
    return character < L' ' ? character != L'\t' && character != L'\r' && character != L'\n' : character >= 0xFFFE;
}

std::string XmlValue(std::wstring_view text)
{
    std::wstring allowed(text);
    std::erase_if(allowed, IsForbidden);
    return ToUtf8(allowed);
}

std::ptrdiff_t LineAt(std::string_view text, std::ptrdiff_t offset)
{
    return std::ranges::count(text.substr(0, std::max<std::ptrdiff_t>(offset, 0)), '\n') + 1;
}

[[noreturn]] void RaiseOnLine(std::string_view reason, std::ptrdiff_t line)
{
    throw EXmlError(Format(L"XML parse error: %s (line %d)", FromUtf8(reason), line));
}

[[noreturn]] void RaiseMalformed(std::string_view reason, std::string_view text, std::ptrdiff_t offset)
{
    RaiseOnLine(reason, LineAt(text, offset));
}

bool RepeatsAttribute(pugi::xml_node node)
{
    std::set<std::string_view> names;
    for (const pugi::xml_attribute attribute : node.attributes())
    {
        if (!names.insert(attribute.name()).second)
            return true;
    }
    return false;
}

// The parser lets these pass, and a receipt would silently lose a part or take one of two prices.
void CheckWellFormed(const pugi::xml_document& document, std::string_view text)
{
    // It may declare entities: text that the document does not show, or a file to read.
    if (const pugi::xml_node type =
            document.find_node([](pugi::xml_node node) { return node.type() == pugi::node_doctype; }))
        RaiseMalformed("Document type declaration is not allowed", text, type.offset_debug());
    const pugi::xml_node root = document.document_element();
    if (!root)
        RaiseMalformed("No document element found", text, 0);
    if (const pugi::xml_node stray = document.find_child([&](pugi::xml_node node) { return node != root; }))
        RaiseMalformed("Content outside the document element", text, stray.offset_debug());
    if (const pugi::xml_node element = document.find_node(RepeatsAttribute))
        RaiseMalformed("Duplicate attribute", text, element.offset_debug());
}

// A reference that cannot be resolved, and where it begins in the value.
struct EBadReference
{
    std::string Reason;
    std::size_t At;
};

bool IsXmlCharacter(std::uint32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The digits after "&#": decimal, or hexadecimal after an "x".
std::optional<std::uint32_t> CharacterOf(std::string_view digits)
{
    const bool hexadecimal = digits.starts_with('x');
    if (hexadecimal)
        digits.remove_prefix(1);
    std::uint32_t code = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, code, hexadecimal ? 16 : 10);
    if (digits.empty() || error != std::errc() || stop != end || !IsXmlCharacter(code))
        return std::nullopt;
    return code;
}

std::string Utf8Of(std::uint32_t code)
{
    std::wstring character;
    if (code < 0x10000)
        character = static_cast<wchar_t>(code);
    else
        character = {static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10)),
                     static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF))};
    return ToUtf8(character);
}

std::optional<char> PredefinedEntity(std::string_view name)
{
    constexpr std::pair<std::string_view, char> entities[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
    };
    const auto entity = std::ranges::find(entities, name, &std::pair<std::string_view, char>::first);
    return entity == std::end(entities) ? std::nullopt : std::optional(entity->second);
}

// The value with its references replaced. A document may declare no entities of its own, so a name other than the
// five predefined ones is refused rather than left in the text, where it would reach a receipt as it stands.
std::string ResolveReferences(std::string_view value)
{
    std::string resolved;
    std::size_t at = 0;
    for (std::size_t start = value.find('&'); start != std::string_view::npos; start = value.find('&', at))
    {
        resolved.append(value.substr(at, start - at));
        const std::size_t end = value.find(';', start);
        const std::string_view name = value.substr(start + 1, end == std::string_view::npos ? 0 : end - start - 1);
        if (name.empty() || name.find_first_of(" \t\r\n&<>\"'=") != std::string_view::npos)
            throw EBadReference{"Unescaped &", start};
        const std::string reference = "&" + std::string(name) + ";";
        if (name.starts_with('#'))
        {
            const auto code = CharacterOf(name.substr(1));
            if (!code)
                throw EBadReference{"Invalid character reference " + reference, start};
            resolved += Utf8Of(*code);
        }
        else if (const auto character = PredefinedEntity(name))
            resolved += *character;
        else
            throw EBadReference{"Undeclared entity " + reference, start};
        at = end + 1;
    }
    return resolved.append(value.substr(at));
}

// Resolves the references of every text and attribute value in place; the parser itself leaves them alone.
class ReferenceResolver : public pugi::xml_tree_walker
{
public:
    ReferenceResolver(const pugi::xml_document& document, std::string_view text)
        : FText(text), FBuffer(document.document_element().name() - document.document_element().offset_debug())
    {
    }

    bool for_each(pugi::xml_node& node) override
    {
        if (node.type() == pugi::node_pcdata)
            Resolve(node, node.value(), node.offset_debug());
        for (pugi::xml_attribute attribute : node.attributes())
            Resolve(attribute, attribute.value(), attribute.value() - FBuffer);
        return true;
    }

private:
    // Where a value begins in the text: the parser keeps values unmoved until one is changed.
    template <class Holder>
    void Resolve(Holder holder, std::string_view value, std::ptrdiff_t offset)
    {
        if (value.find('&') == std::string_view::npos)
            return;
        try
        {
            holder.set_value(ResolveReferences(value).c_str());
        }
        catch (const EBadReference& bad)
        {
            RaiseOnLine(bad.Reason, LineAt(FText, offset) + std::ranges::count(value.substr(0, bad.At), '\n'));
        }
    }

    std::string_view FText;
    const char* FBuffer;
};

Encoding DeclaredEncoding(ByteView file)
{
    const std::string_view text = AsChars(file);
    if (!text.starts_with("<?xml"))
        return Encoding::Utf8;
    const std::wstring declaration = FromUtf8(text.substr(0, text.find('>')));
    return Contains(LowerCase(declaration), L"windows-1251") ? Encoding::Windows1251 : Encoding::Utf8;
}

std::wstring Serialise(const pugi::xml_document& document, std::wstring_view encodingName)
{
    struct Collector : pugi::xml_writer
    {
        void write(const void* data, std::size_t size) override { Text.append(static_cast<const char*>(data), size); }

        std::string Text;
    } body;
    document.save(body, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return Format(L"<?xml version=\"1.0\" encoding=\"%s\"?>\r\n", encodingName) +
           JoinLines(SplitLines(FromUtf8(body.Text)));
}

// Characters that the code page lacks become character references.
Bytes EncodeWithReferences(std::wstring_view text, Encoding encoding)
{
    Bytes data;
    while (!text.empty())
    {
        const bool surrogatePair = text.size() > 1 && (text[0] & 0xFC00) == 0xD800;
        const std::wstring_view character = text.substr(0, surrogatePair ? 2 : 1);
        const int code = surrogatePair ? 0x10000 + ((text[0] & 0x3FF) << 10) + (text[1] & 0x3FF) : text[0];
        const Bytes encoded = Encode(character, encoding);
        Append(data, Decode(encoded, encoding) == character ? encoded : Encode(Format(L"&#%d;", code), encoding));
        text.remove_prefix(character.size());
    }
    return data;
}

} // namespace

std::wstring XmlElement::Name() const
{
    return FromUtf8(NodeOf(FNode).name());
}

std::wstring XmlElement::Text() const
{
    std::string text;
    for (const pugi::xml_node child : NodeOf(FNode).children())
        text += child.value();
    return FromUtf8(text);
}

std::optional<std::wstring> XmlElement::Attribute(std::wstring_view name) const
{
    const pugi::xml_attribute attribute = NodeOf(FNode).attribute(ToUtf8(name).c_str());
    return attribute ? std::optional(FromUtf8(attribute.value())) : std::nullopt;
}

bool XmlElement::HasAttributes() const
{
    return !NodeOf(FNode).first_attribute().empty();
}

XmlElement XmlElement::Child(std::wstring_view name) const
{
    return XmlElement(NodeOf(FNode).child(ToUtf8(name).c_str()).internal_object());
}

std::vector<XmlElement> XmlElement::Children() const
{
    std::vector<XmlElement> elements;
    for (const pugi::xml_node child : NodeOf(FNode).children())
    {
        if (IsElement(child))
            elements.push_back(XmlElement(child.internal_object()));
    }
    return elements;
}

std::vector<XmlElement> XmlElement::Children(std::wstring_view name) const
{
    std::vector<XmlElement> elements = Children();
    std::erase_if(elements, [&](XmlElement element) { return element.Name() != name; });
    return elements;
}

XmlElement XmlElement::AddChild(std::wstring_view name) const
{
    return XmlElement(NodeOf(FNode).append_child(ToUtf8(name).c_str()).internal_object());
}

XmlElement XmlElement::SetText(std::wstring_view text) const
{
    NodeOf(FNode).text().set(XmlValue(text).c_str());
    return *this;
}

XmlElement XmlElement::SetAttribute(std::wstring_view name, std::wstring_view value) const
{
    pugi::xml_node node = NodeOf(FNode);
    const std::string key = ToUtf8(name);
    const pugi::xml_attribute present = node.attribute(key.c_str());
    pugi::xml_attribute attribute = present ? present : node.append_attribute(key.c_str());
    attribute.set_value(XmlValue(value).c_str());
    return *this;
}

XmlElement XmlElement::SetAttribute(std::wstring_view name, std::int64_t value) const
{
    return SetAttribute(name, IntToStr(value));
}

struct XmlDocument::Tree : pugi::xml_document
{
};

XmlDocument::XmlDocument() : FTree(std::make_unique<Tree>()) {}

XmlDocument::XmlDocument(std::wstring_view rootName) : XmlDocument()
{
    FTree->append_child(ToUtf8(rootName).c_str());
}

XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::Parse(std::wstring_view text)
{
    const std::string utf8 = ToUtf8(text);
    XmlDocument document;
    // As a fragment, so that text outside the root element is kept and can be refused, and with the document type kept
    // for the same reason. References are resolved afterwards, because the parser keeps those it does not know.
    const pugi::xml_parse_result result = document.FTree->load_buffer(
        utf8.data(), utf8.size(),
        (pugi::parse_default | pugi::parse_fragment | pugi::parse_doctype) & ~pugi::parse_escapes, pugi::encoding_utf8);
    if (!result)
        RaiseMalformed(result.description(), utf8, result.offset);
    CheckWellFormed(*document.FTree, utf8);
    ReferenceResolver resolver(*document.FTree, utf8);
    document.FTree->traverse(resolver);
    return document;
}

XmlDocument XmlDocument::Load(const std::wstring& path)
{
    const Bytes file = ReadFileData(path);
    return Parse(DecodeTextFile(file, DeclaredEncoding(file)));
}

XmlElement XmlDocument::Root() const
{
    return XmlElement(FTree->document_element().internal_object());
}

XmlElement XmlDocument::Root(std::wstring_view name) const
{
    return Root().Name() == name ? Root() : XmlElement();
}

std::wstring XmlDocument::Text() const
{
    return Serialise(*FTree, L"UTF-8");
}

void XmlDocument::Save(const std::wstring& path, Encoding encoding) const
{
    if (encoding == Encoding::Windows1251)
        WriteFileData(path, EncodeWithReferences(Serialise(*FTree, L"windows-1251"), encoding));
    else
        WriteTextFile(path, Text(), Encoding::Utf8);
}

} // namespace tovex
