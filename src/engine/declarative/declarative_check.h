// A receipt made on the device from a JSON document, through the engine's ordinary operations.
//
// The host writes the document into DeclarativeInput and calls RenderDeclarativeDocument; the JSON answer, done or
// failed, is left in DeclarativeOutput.
#pragma once

#include "engine/declarative/receipt_document.h"
#include "engine/fiscal_printer.h"

namespace tovex
{

int RenderDeclarativeDocument(TFiscalPrinter& printer);

// What the host is told of a receipt, before it becomes JSON.
struct TDeclarativeAnswer
{
    int error_code = 0;
    std::wstring error_description;
    int document_number = 0;
    std::wstring fp; // the fiscal sign
    DateTime document_datetime;
    double change = 0;
    int session_number = 0;
    int check_number_in_session = 0;
    std::wstring serial_number;
    std::wstring inn;
    std::wstring rnm;
    std::wstring fs_serial_number;
    std::wstring ofd_inn;
    std::wstring tax_office_url;

    Json ToJSON() const;
};

// The steps of a document over the engine: each sets the properties of an operation, runs it, and raises its failure.
class TDeclarativeDocument
{
public:
    explicit TDeclarativeDocument(TFiscalPrinter& driver) : FDriver(driver) {}

protected:
    // Raises a failed result with the engine's description of it.
    void Check(int code) const;

    void AddTag(int tag, const std::wstring& text);
    void AddTag(int tag, std::int64_t value, int tagType);
    void AddTag(int tag, DateTime value);
    void SendTag(int tag, const std::wstring& text);
    void SendTag(int tag, std::int64_t value, int tagType);
    void SendTagOperation(int tag, const std::wstring& text);
    void SendTagOperation(int tag, std::int64_t value, int tagType);
    // A value that the document leaves out sends nothing.
    template <class Value, class... TagType>
    void AddTag(int tag, const std::optional<Value>& value, TagType... tagType)
    {
        if (value)
            AddTag(tag, *value, tagType...);
    }
    template <class Value, class... TagType>
    void SendTag(int tag, const std::optional<Value>& value, TagType... tagType)
    {
        if (value)
            SendTag(tag, *value, tagType...);
    }
    template <class Value, class... TagType>
    void SendTagOperation(int tag, const std::optional<Value>& value, TagType... tagType)
    {
        if (value)
            SendTagOperation(tag, *value, tagType...);
    }
    // A list sends one tag for each of its texts.
    void AddTag(int tag, const std::optional<TStringArrayRec>& texts);
    void SendTag(int tag, const std::optional<TStringArrayRec>& texts);
    void BeginSTLV(int tag);
    void SendSTLV();
    void SendSTLVOperation();

    // Tables 18 and 19 stand for the model's fiscal-storage and OFD tables.
    std::wstring ReadTableStr(int table, int row, int field);
    void WriteTableInt(int table, int row, int field, std::int64_t value);
    int CorrectTableNumber(int table);

    // Whether the device prints the documents that follow. The setting stays in the device.
    void EnablePrint(bool enable);
    // A code of eight bytes or more is checked as a marking code; a shorter one goes as the operation's tag 1300.
    void SendMarkingCode(ByteView code, bool osuSign);

    TFiscalPrinter& FDriver;

private:
    // The properties that describe a tag to the tag operations.
    void TextTag(int tag, std::wstring_view text);
    void NumberTag(int tag, std::int64_t value, int tagType);
};

class TDeclarativeCheck : public TDeclarativeDocument
{
public:
    using TDeclarativeDocument::TDeclarativeDocument;

    // Every failure, even in the document's syntax, cancels whatever receipt is open, and gives an answer too.
    int Render(std::wstring_view input, std::wstring& output, std::wstring& error);

private:
    void doRender(const TCheckParamsRec& receipt, TDeclarativeAnswer& answer);
    void SendItemTags(const TCheckItemRec& item);
};

} // namespace tovex
