// The cloud fiscalisation service, on loopback. It demands the merchant's certificate, takes a document only with a
// right signature of its exact bytes, and numbers the documents that it takes. While it lives the test trusts it.
#pragma once

#include "support/http_server.h"

#include <mutex>

namespace tovex::test
{

struct CloudDocument
{
    std::string Kind; // "documents", "corrections", "correction12" or "itemcode"
    std::string Id;
    std::string Body;
};

class FakeCloud
{
public:
    static constexpr std::wstring_view Inn = L"7701234567";

    // What it reports of the first document; the document's number and index go up by one with each further one.
    static constexpr int FirstDocumentNumber = 345;
    static constexpr int FirstDocumentIndex = 7;
    static constexpr int ShiftNumber = 12;
    static constexpr std::wstring_view FiscalSign = L"3826242536";
    static constexpr std::wstring_view FnsWebsite = L"tax.invalid";
    static constexpr std::wstring_view ProcessedAt = L"2024-03-05T14:07:09";

    FakeCloud();

    // The merchant's settings. Each file is written anew into the test's scratch folder.
    std::wstring Url() const { return FServer.Url(L"/api/v2/"); }
    std::wstring CertificateFile() const { return FMerchant.WriteCertificate(); }
    std::wstring KeyFile() const { return FMerchant.WriteKey(); }
    std::wstring SignKeyFile(const std::string& passPhrase = {}) const;

    // So many of the coming result queries are told that the document is still being processed.
    void DelayResults(int queries);
    // These replace the service's own answers from now on. A sound document is taken all the same.
    void AnswerPostsWith(HttpAnswer answer);
    void AnswerQueriesWith(HttpAnswer answer);

    std::vector<CloudDocument> Documents() const;
    std::vector<ServedRequest> Requests() const { return FServer.Requests(); }

private:
    HttpAnswer Answer(const ServedRequest& request);
    HttpAnswer Take(const ServedRequest& request);
    HttpAnswer Report(const ServedRequest& request);

    CertificateAuthority FAuthority;
    Credentials FMerchant;
    mutable std::mutex FMutex;
    std::vector<CloudDocument> FDocuments;
    int FDelayedQueries = 0;
    std::optional<HttpAnswer> FPostAnswer;
    std::optional<HttpAnswer> FQueryAnswer;
    HttpServer FServer; // last, so that it stops first
};

} // namespace tovex::test
