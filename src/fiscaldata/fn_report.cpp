/*
 * Turns the raw bytes of archived documents into trees of tags. Each document becomes one node
 * that holds its parsed tags and, when it has a ticket, a further node built from the ticket and
 * the operator's INN found among those tags.
 */
#include "fiscaldata/fn_report.h"

#include "fiscaldata/tag_numbers.h"
#include "fiscaldata/tlv_parser.h"

namespace tovex
{
namespace
{

TTLVTag NewTag(int number, Bytes value = {})
{
    const TTagInfo* known = FindTagInfo(number);
    // A number that is not in the tag table still gets a node, typed as STLV so that it can hold
    // items.
    return {.Info = known ? *known : TTagInfo{.TagID = number, .TagType = TTagType::ttSTLV}, .Data = std::move(value)};
}

TTLVTag TicketTag(const TFNTicketRec& ticket, const TTLVTags& documentTags)
{
    TTLVTag tag = NewTag(FfdTag::OFDTicket);
    tag.Items.push_back(NewTag(FfdTag::DateAndTime, TFormatTLV::UnixTime2ValueTLV(ticket.Date)));
    tag.Items.push_back(NewTag(FfdTag::OFDFiscalSign, ticket.DocumentMac));
    if (const TTLVTag* inn = FindTag(documentTags, FfdTag::OFDINN))
        tag.Items.push_back(*inn);
    return tag;
}

TTLVTag ParseDocument(const TFNDocumentRec& document)
{
    TTLVTag tag = NewTag(document.DocumentType);
    tag.Items = ParseTags(document.Data);
    if (!document.Ticket.Data.empty())
        tag.Items.push_back(TicketTag(document.Ticket, tag.Items));
    return tag;
}

} // namespace

void TFNReport::ParseDocuments()
{
    // Parsing fills this separate list, and the second loop only moves the finished trees into
    // place.
    std::vector<TTLVTags> trees(Documents.size());
    for (std::size_t i = 0; i < Documents.size(); ++i)
        trees[i].push_back(ParseDocument(Documents[i].Data));
    for (std::size_t i = 0; i < Documents.size(); ++i)
        Documents[i].Tags = std::move(trees[i]);
    Valid = true;
}

} // namespace tovex
