// Requisites for the fiscal storage as TLV: for the whole document or for its last item, sent ready-made, described
// by properties, or built as an STLV tag by tag; and the storage's data buffer, through which messages move.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Sends TLVData for the document, through the device's data buffer when it is too long for a frame of protocol 1.
int FNSendTLV(TFiscalPrinter& printer);
// Sends TLVData for the last item; there is no way round the frame's limit.
int FNSendTLVOperation(TFiscalPrinter& printer);

// TagType, TagDescription and TagValueLength of TagNumber, from the tag dictionary.
int FNGetTagDescription(TFiscalPrinter& printer);
// Puts the TLV of the tag that TagNumber, TagType and one of the TagValue properties describe in TLVData. The type is
// the host's, the length of a fixed-length text the dictionary's.
int GetTagAsTLV(TFiscalPrinter& printer);
int FNCustomSendTag(TFiscalPrinter& printer, bool operation);
int FNSendTag(TFiscalPrinter& printer);
int FNSendTagOperation(TFiscalPrinter& printer);

// An STLV is begun with its root, and each further call opens a structure inside the one that TagID names.
int FNBeginSTLVTag(TFiscalPrinter& printer);
// Adds a tag of any other type to the structure that TagID names.
int FNAddTag(TFiscalPrinter& printer);
// Finishes the STLV and sends it whole, for the document or for the last item.
int FNSendSTLVTagCustom(TFiscalPrinter& printer, bool operation);
int FNSendSTLVTag(TFiscalPrinter& printer);
int FNSendSTLVTagOperation(TFiscalPrinter& printer);

// Whether receipts print the user's requisite: field 12 of the first row of table 17, read with the system
// administrator's password. Devices of the second group have no such field, and give 0.
int ReadPrintUserRequisite(TFiscalPrinter& printer, int& value);

// The data buffer: its length and block size, a block read at DataBlockNumber, and a write of DataLength bytes begun
// and then made block by block.
int FNGetBufferData(TFiscalPrinter& printer);
int FNReadBufferDataBlock(TFiscalPrinter& printer);
int FNStartWriteBufferData(TFiscalPrinter& printer);
int FNWriteBufferDataBlock(TFiscalPrinter& printer);

} // namespace tovex
