/*
 * Stands in for a cloud fiscal service over HTTPS. A POST is checked for path, signature and
 * content and then kept as a document; other requests ask for the status of a kept document and
 * get a result made from constants and its place in the list. So a document has to be posted
 * before it can be reported. Requests and the test's own calls share the list and the set answers
 * under one mutex.
 */
#include "support/fake_cloud.h"

#include "platform/code_page.h"
#include "platform/handle.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rsa.h>

namespace tovex::test
{
namespace
{

using nlohmann::json;

constexpr std::string_view Kinds[] = {"documents", "corrections", "correction12", "itemcode"};

// One for the process, because an RSA key is slow to make.
const Credentials& SigningKey()
{
    // Never freed, so the key stays valid for threads still running at exit. There is no
    // certificate with it, only the key.
    static const auto* key = new Credentials{.Key = {EVP_RSA_gen(2048), EVP_PKEY_free}};
    return *key;
}

std::string PathOf(std::string_view kind)
{
    return "/api/v2/" + std::string(kind) + "/";
}

// The reason becomes a list of one: {"errors":["wrong signature"]}.
HttpAnswer Refusal(int status, const std::string& reason)
{
    return {.Status = status, .Body = json{{"errors", {reason}}}.dump()};
}

// The header holds the Base64 form of an RSA signature with SHA-256 over the body, byte for byte
// as received.
bool IsSigned(const ServedRequest& request)
{
    const auto header = request.Headers.find("X-Signature");
    if (header == request.Headers.end())
        return false;
    EVP_PKEY* key = SigningKey().Key.get();
    const ByteView text = AsBytes(header->second);
    Bytes signature(text.size());
    const int size = EVP_PKEY_get_size(key);
    // Decoding counts padding as zero bytes: the 256-byte signature of a 2048-bit key makes 344
    // characters, which decode to 258 bytes. So a longer result is accepted and only the key's
    // size is verified. Malformed text gives -1 and fails here too.
    if (EVP_DecodeBlock(signature.data(), text.data(), static_cast<int>(text.size())) < size)
        return false;

    const Owned<EVP_MD_CTX*, EVP_MD_CTX_free> context(EVP_MD_CTX_new());
    const ByteView body = AsBytes(request.Body);
    return EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key) == 1 &&
           EVP_DigestVerify(context.get(), signature.data(), size, body.data(), body.size()) == 1;
}

// The document number and index grow with the place in the list: with two documents before it,
// both are the first value plus 2.
json FiscalResult(const std::string& id, int documentsBefore)
{
    return {
        {"id", id},
        {"fnsWebsite", ToUtf8(FakeCloud::FnsWebsite)},
        {"documentNumber", FakeCloud::FirstDocumentNumber + documentsBefore},
        {"shiftNumber", FakeCloud::ShiftNumber},
        {"documentIndex", FakeCloud::FirstDocumentIndex + documentsBefore},
        {"processedAt", ToUtf8(FakeCloud::ProcessedAt)},
        {"fp", ToUtf8(FakeCloud::FiscalSign)},
    };
}

// Every code is found genuine, by the fiscal storage and by the marking system.
json CodeCheckResult(const std::string& id)
{
    const json response{{"resultCode", 15}, {"itemCodeType", 2}, {"oismStatus", 1}, {"processingResults", 0}};
    return {
        {"id", id},
        {"checkResult",
         {{"fsCheckStatus", 3},
          {"fsCheckStatusCause", 0},
          {"fsItemCodeType", 2},
          {"checkResult", 15},
          {"oismCheckResultCode", 0},
          {"oismResponse", response}}},
    };
}

} // namespace

FakeCloud::FakeCloud()
    : FMerchant(FAuthority.Issue("merchant")), FServer([this](const ServedRequest& request) { return Answer(request); },
                                                       ServerTls{FAuthority.Issue(), FAuthority})
{
    FAuthority.Trust();
}

std::wstring FakeCloud::SignKeyFile(const std::string& passPhrase) const
{
    return SigningKey().WriteKey(passPhrase);
}

// The count is shared by all documents: after 2, the next two queries that find a document get
// status 202, and the third gets a result.
void FakeCloud::DelayResults(int queries)
{
    const std::scoped_lock lock(FMutex);
    FDelayedQueries = queries;
}

void FakeCloud::AnswerPostsWith(HttpAnswer answer)
{
    const std::scoped_lock lock(FMutex);
    FPostAnswer = std::move(answer);
}

void FakeCloud::AnswerQueriesWith(HttpAnswer answer)
{
    const std::scoped_lock lock(FMutex);
    FQueryAnswer = std::move(answer);
}

// Returns a copy, so the test can read it while the server takes more documents.
std::vector<CloudDocument> FakeCloud::Documents() const
{
    const std::scoped_lock lock(FMutex);
    return FDocuments;
}

HttpAnswer FakeCloud::Answer(const ServedRequest& request)
{
    const std::scoped_lock lock(FMutex);
    // The argument of value_or is evaluated in any case: even when a set answer is sent, Take
    // still keeps a valid document and Report still uses up a delay.
    return request.Method == "POST" ? FPostAnswer.value_or(Take(request)) : FQueryAnswer.value_or(Report(request));
}

HttpAnswer FakeCloud::Take(const ServedRequest& request)
{
    const auto kind = std::ranges::find(Kinds, request.Path, PathOf);
    if (kind == std::end(Kinds))
        return Refusal(404, "no such kind of document");
    if (!IsSigned(request))
        return Refusal(400, "wrong signature");

    // Parsing without exceptions gives a discarded value for bad JSON, which is no object. That
    // test must come first, since only then do the lookups work; a missing field reads as null and
    // is refused.
    json document = json::parse(request.Body, nullptr, false);
    if (!document.is_object() || !document["id"].is_string() || !document["content"].is_object())
        return Refusal(400, "malformed document");
    if (document["inn"] != ToUtf8(Inn))
        return Refusal(400, "unknown merchant");
    const std::string id = document["id"];
    // An id may be used once across all kinds, not once for each.
    if (std::ranges::find(FDocuments, id, &CloudDocument::Id) != FDocuments.end())
        return Refusal(409, "the document is already there");

    FDocuments.push_back({std::string(*kind), id, request.Body});
    return {.Status = 201};
}

HttpAnswer FakeCloud::Report(const ServedRequest& request)
{
    // The path is rebuilt for each document, so a query must name the right kind as well as the
    // id.
    const auto document = std::ranges::find(FDocuments, request.Path, [](const CloudDocument& taken) {
        return PathOf(taken.Kind) + ToUtf8(Inn) + "/status/" + taken.Id;
    });
    if (document == FDocuments.end())
        return Refusal(404, "no such document");
    if (FDelayedQueries > 0)
    {
        --FDelayedQueries;
        return {.Status = 202};
    }
    // Documents of every kind count, so one posted right after a single code check has 1 before
    // it.
    const auto before = static_cast<int>(document - FDocuments.begin());
    const bool isCodeCheck = document->Kind == "itemcode";
    return {.Body = (isCodeCheck ? CodeCheckResult(document->Id) : FiscalResult(document->Id, before)).dump()};
}

} // namespace tovex::test
