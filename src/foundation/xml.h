// Reading and writing XML. Names match exactly, letter case included.
#pragma once

#include "platform/code_page.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovex
{

// A text that is not well-formed XML.
class EXmlError : public Exception
{
public:
    using Exception::Exception;
};

// Refers to an element for as long as its document lives. A missing element is false and reads as an empty one.
class XmlElement
{
public:
    XmlElement() = default;

    explicit operator bool() const { return FNode != nullptr; }

    std::wstring Name() const;
    std::wstring Text() const;
    std::optional<std::wstring> Attribute(std::wstring_view name) const;
    bool HasAttributes() const;

    // The first child of that name.
    XmlElement Child(std::wstring_view name) const;
    std::vector<XmlElement> Children() const;
    std::vector<XmlElement> Children(std::wstring_view name) const;

    // Appends a child and returns it.
    XmlElement AddChild(std::wstring_view name) const;

    // These return the element itself, for chaining. Characters that XML cannot carry are left out.
    XmlElement SetText(std::wstring_view text) const;
    XmlElement SetAttribute(std::wstring_view name, std::wstring_view value) const;
    XmlElement SetAttribute(std::wstring_view name, std::int64_t value) const;
    // Documents differ in how they spell Booleans and fractions, so these are passed as text.
    template <class Value>
    requires std::same_as<Value, bool> || std::floating_point<Value> XmlElement SetAttribute(std::wstring_view name,
                                                                                             Value value)
    const = delete;

private:
    friend class XmlDocument;

    explicit XmlElement(void* node) : FNode(node) {}

    void* FNode = nullptr;
};

class XmlDocument
{
public:
    // A new document with an empty root element.
    explicit XmlDocument(std::wstring_view rootName);
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    // These raise EXmlError. A file is read in the encoding that its byte-order mark or declaration names.
    static XmlDocument Parse(std::wstring_view text);
    static XmlDocument Load(const std::wstring& path);

    XmlElement Root() const;
    // Missing when the root has another name.
    XmlElement Root(std::wstring_view name) const;

    // The declaration, then one indented element a line. The text is declared as UTF-8.
    std::wstring Text() const;
    // In UTF-8 or Windows-1251.
    void Save(const std::wstring& path, Encoding encoding = Encoding::Utf8) const;

private:
    struct Tree;

    XmlDocument();

    std::unique_ptr<Tree> FTree;
};

} // namespace tovex
