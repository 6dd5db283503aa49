/*
 * Writes the parsed documents of a report as a binary or a text file. Both writers pick the
 * documents through the same filter, build the whole content in memory and then write it in one
 * call. They work from the tag trees, so TFNReport::ParseDocuments has to run first.
 */
#include "fiscaldata/fn_report_writer.h"

#include "fiscaldata/tag_numbers.h"
#include "fiscaldata/tag_text.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"

#include <array>

namespace tovex
{
namespace
{

constexpr std::uint32_t CRCPolynomial = 0x04C11DB7;
constexpr std::uint32_t CRCInitialValue = 0xC704DD7B;

// Built at compile time: entry i is what eight shifts make of byte i in the top position. Entry 1
// reaches the top bit after seven shifts, and the eighth leaves the polynomial itself.
constexpr auto CRCTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t index = 0; index < table.size(); ++index)
    {
        std::uint32_t crc = index << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 31 ? crc << 1 ^ CRCPolynomial : crc << 1;
        table[index] = crc;
    }
    return table;
}();

bool IsValidDocument(const TFNDocument& document, const TSaveParams& params)
{
    return !params.Only1162 || TagExists(document.Tags, FfdTag::ItemCode) ||
           TagExists(document.Tags, FfdTag::RegistrationReport);
}

// The pointers refer into the report, so its document list must not change while they are in use.
std::vector<const TFNDocument*> DocumentsToSave(const TFNReport& report, const TSaveParams& params)
{
    std::vector<const TFNDocument*> documents;
    for (const TFNDocument& document : report.Documents)
    {
        if (IsValidDocument(document, params))
            documents.push_back(&document);
    }
    return documents;
}

} // namespace

void TFNReportBinWriter::SaveToFile(const TFNReport& report, const TSaveParams& params) const
{
    const auto documents = DocumentsToSave(report, params);

    ByteWriter file;
    file.WriteDWord(report.Header.Signature).WriteDWord(std::ssize(documents));
    Bytes dataArea;
    for (const TFNDocument* document : documents)
    {
        // Offsets count from the start of the data area, not of the file. Documents of 100 and 50
        // bytes get 0 and 100, and the area itself starts at byte 16, after two header words and
        // two offsets.
        file.WriteDWord(std::ssize(dataArea));
        Append(dataArea, GetBinData(document->Tags));
    }
    file.WriteBytes(dataArea);
    // Computed before it is appended, so the sum covers everything ahead of it and not itself.
    if (params.IncludeCRC)
        file.WriteDWord(FNReportCRC(file.Data()));
    WriteFileData(params.FileName, file.Data());
}

void TFNReportTextWriter::SaveToFile(const TFNReport& report, const TSaveParams& params) const
{
    constexpr std::wstring_view separator = L"---------------------------------------------------------\r\n";
    const auto documents = DocumentsToSave(report, params);

    std::wstring text(separator);
    text.append(Format(L"Количество документов: %d", documents.size())).append(LineEnd).append(separator);
    for (const TFNDocument* document : documents)
        text.append(ItemsToText(document->Tags, {.ShowTagNumbers = true, .IndentPerLevel = 2})).append(separator);
    WriteTextFile(params.FileName, text);
}

std::uint32_t FNReportCRC(ByteView data)
{
    std::uint32_t crc = CRCInitialValue;
    // The top byte of the sum, combined with the next data byte, picks the entry, so the index
    // stays within 0 to 255.
    for (const Byte value : data)
        crc = CRCTable[crc >> 24 ^ value] ^ crc << 8;
    return crc;
}

} // namespace tovex
