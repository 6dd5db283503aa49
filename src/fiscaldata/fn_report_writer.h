// The two file formats of an archive report. A file is replaced only once its new contents are whole.
#pragma once

#include "fiscaldata/fn_report.h"

#include <string>

namespace tovex
{

struct TSaveParams
{
    std::wstring FileName;
    bool Only1162 = false; // only the registration report and the documents that carry an item code
    bool IncludeCRC = false;
};

class TFNReportWriter
{
public:
    virtual ~TFNReportWriter() = default;
    virtual void SaveToFile(const TFNReport& report, const TSaveParams& params) const = 0;
};

// Signature, document count, the offset of each document, the documents as TLV, and a CRC-32 of all that.
class TFNReportBinWriter final : public TFNReportWriter
{
public:
    void SaveToFile(const TFNReport& report, const TSaveParams& params) const override;
};

// An indented line for each tag.
class TFNReportTextWriter final : public TFNReportWriter
{
public:
    void SaveToFile(const TFNReport& report, const TSaveParams& params) const override;
};

// The CRC of a binary report. It is not the common reflected CRC-32: "123456789" gives 373C5870h.
std::uint32_t FNReportCRC(ByteView data);

} // namespace tovex
