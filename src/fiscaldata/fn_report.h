// The documents of a fiscal storage's archive, collected to be saved as a report.
#pragma once

#include "fiscaldata/tlv_tags.h"

#include <vector>

namespace tovex
{

// The operator's confirmation of a document.
struct TFNTicketRec
{
    Bytes Data; // empty when the document has no ticket
    DateTime Date;
    Bytes DocumentMac;
    std::uint32_t DocumentNum = 0;
};

struct TFNDocumentRec
{
    int DocumentNumber = 0;
    int DocumentType = 0;
    int DataLength = 0;
    Bytes Data;
    TFNTicketRec Ticket;
};

struct TFNDocument
{
    TFNDocumentRec Data;
    TTLVTags Tags; // once parsed: one STLV, numbered by the document's type, with its tags and its ticket
};

// "CRPT", by which the operator of the marking system knows a binary report.
inline constexpr std::uint32_t FNReportSignature = 0x54505243;

struct TFNReportHeader
{
    std::uint32_t Signature = 0;
};

struct TFNReport
{
    TFNReportHeader Header;
    std::vector<TFNDocument> Documents;
    bool Valid = false; // the documents have been parsed since the report was last cleared

    void Add(TFNDocumentRec document) { Documents.push_back({.Data = std::move(document)}); }
    void Clear()
    {
        Documents.clear();
        Valid = false;
    }

    // Comes before saving. A malformed document raises, and the report stays as it was.
    void ParseDocuments();
};

} // namespace tovex
