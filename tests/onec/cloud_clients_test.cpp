/*
 * Sends documents through both cloud clients to a fake cloud over TLS, and checks the JSON posted,
 * the result returned, the log and the failures. A send posts the signed document and then queries
 * its status until the result is there, waiting between queries on a fake clock, so that the
 * seconds counted cost no real time. A test first scripts the cloud's answers or changes the
 * settings, then sends, then looks at what the cloud received. The failing cases also count
 * requests, which shows where a client stopped.
 */
#include "onec/cloud/cloud_clients.h"

#include "platform/files.h"
#include "platform/http.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/fake_clock.h"
#include "support/fake_cloud.h"
#include "support/foundation/captured_log.h"
#include "support/mutation.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::_;
using testing::ElementsAre;
using testing::Eq;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;

class CloudClients : public testing::Test
{
protected:
    // Each call makes a new client from the present settings, so a test can change Settings
    // between two sends.
    TODDocStatus SendReceipt22() const { return TODClient(Settings).SendDocument1C({{.Id = L"{A}"}}); }
    TODDocStatus SendReceipt3() const { return TODClient2(Settings).SendDocument1C({{.Id = L"{B}"}}, {}); }
    TKMCheckDocStatus CheckCode() const { return TODClient2(Settings).SendKMCheck({.Id = L"{Q}", .GUID = L"1C"}); }

    std::wstring Failure22() const
    {
        return FailureOf([&] { SendReceipt22(); });
    }
    std::wstring Failure3() const
    {
        return FailureOf([&] { SendReceipt3(); });
    }

    FakeClock Time;
    // Must stay ahead of Settings, whose initializers ask it for its address and its files.
    FakeCloud Cloud;
    // The retry time is in seconds, unlike RequestTimeoutMs. Three queries with a wait of 2 s
    // after each make 6000 ms at most.
    CloudSettings Settings{
        .Server = Cloud.Url(),
        .CertFileName = Cloud.CertificateFile(),
        .KeyFileName = Cloud.KeyFile(),
        .SignKeyFileName = Cloud.SignKeyFile(),
        .Inn = std::wstring(FakeCloud::Inn),
        .RetryCount = 3,
        .RetryTimeout = 2,
    };
};

TEST_F(CloudClients, PostEachKindOfDocumentToItsPathAndReturnItsResult)
{
    // Drops the slash that ends the address; the paths must come out the same without it.
    Settings.Server.pop_back();
    const TODClient first(Settings);
    const TODClient2 second(Settings);

    // The cloud numbers the documents from 345 in the order of their posts, whichever client sends
    // them, so the number tells whose result came back. The two fields left open here, the
    // document index and the processing time, are checked for the second client only.
    EXPECT_THAT(SendReceipt22(), FieldsAre(L"{A}", L"tax.invalid", 345, 12, _, _, L"3826242536"));
    EXPECT_THAT(SendReceipt3(),
                FieldsAre(L"{B}", L"tax.invalid", 346, 12, 8, EncodeDateTime({2024, 3, 5, 14, 7, 9}), L"3826242536"));
    EXPECT_EQ(first.SendCorrection1C({.Id = L"{C}"}).DocumentNumber, 347);
    EXPECT_EQ(second.SendCorrection1C({.Id = L"{D}"}).DocumentNumber, 348);
    TPositions1C3 correction{{.Id = L"{E}"}};
    correction.CorrectionData.emplace();
    EXPECT_EQ(second.SendCorrection1C_ffd12(correction, {.FFDVersion = 4}).DocumentNumber, 349);
    EXPECT_THAT(CheckCode(),
                FieldsAre(L"{Q}", L"1C", 3, 0, 2, 15, 0, Optional(FieldsAre(15, 2, 1, 0, Eq(std::nullopt)))));

    // The two clients write their JSON differently: the first puts a space after the colon, the
    // second does not.
    EXPECT_THAT(Cloud.Documents(), ElementsAre(FieldsAre("documents", "{A}", HasSubstr(R"("positions": [])")),
                                               FieldsAre("documents", "{B}", HasSubstr(R"("positions":[])")),
                                               FieldsAre("corrections", "{C}", HasSubstr(R"("tax6Sum": )")),
                                               FieldsAre("corrections", "{D}", HasSubstr("tax10Sum")),
                                               FieldsAre("correction12", "{E}", HasSubstr("causeDocumentDate")),
                                               FieldsAre("itemcode", "{Q}", HasSubstr("plannedStatus"))));
    // A result that is there at the first query costs no wait.
    EXPECT_EQ(Time.SleptMilliseconds(), 0);
}

TEST_F(CloudClients, SignAndPostLettersOfAnyAlphabetAsUtf8)
{
    TODClient(Settings).SendCorrection1C({.Id = L"{A}", .CorrectionData = {.Description = L"Чай 茶 ö"}});

    // Request 0 is the post and request 1 the status query, which carries no signature.
    const ServedRequest post = Cloud.Requests().at(0);
    EXPECT_THAT(Cloud.Documents().at(0).Body, HasSubstr("Чай 茶 ö"));
    // A signature of 256 bytes makes 344 characters of Base64: 86 groups of four.
    EXPECT_EQ(post.Headers.at("X-Signature").size(), 344u);
    EXPECT_EQ(post.Headers.at("Content-Type"), "application/json; charset=utf-8");
    EXPECT_FALSE(Cloud.Requests().at(1).Headers.contains("X-Signature"));
}

TEST_F(CloudClients, PostOnceAndWaitWhileTheDocumentIsBeingProcessed)
{
    // The first two queries find the document unfinished and the third gets the result. That makes
    // one post and three queries, four requests in all, with two waits of 2 s.
    Cloud.DelayResults(2);
    const CapturedLog log;

    EXPECT_EQ(SendReceipt22().DocumentNumber, 345);

    EXPECT_EQ(Time.SleptMilliseconds(), 4000);
    EXPECT_EQ(Cloud.Requests().size(), 4u);
    EXPECT_THAT(log.Lines(), testing::Contains(L"[DEBUG] TODClient Wait 2s").Times(2));
    for (const std::wstring& keyFile : {Settings.KeyFileName, Settings.SignKeyFileName})
        EXPECT_FALSE(Contains(log.Text(), SplitLines(ReadTextFile(keyFile)).at(1)));
}

TEST_F(CloudClients, LogEachRequestAndItsAnswerAtTheLevelOfItsOutcome)
{
    const std::wstring url = Settings.Server + L"corrections/";
    const CapturedLog log;
    TODClient(Settings).SendCorrection1C({.Id = L"{A}"});
    // From here on each post and each query is refused, for the receipt sent last as well. The
    // second client queries even after the 409, and it is the 404 that ends the send.
    Cloud.AnswerPostsWith({.Status = 409, .Body = "taken"});
    Cloud.AnswerQueriesWith({.Status = 404, .Body = "gone"});
    FailureOf([&] { TODClient2(Settings).SendCorrection1C({.Id = L"{D}"}); });
    FailureOf([&] { SendReceipt3(); });

    const std::vector<std::wstring> lines = log.Lines();
    // Seven lines for the first correction, six for the second and seven for the receipt. The test
    // stops here if the count is wrong, because the lines are then taken by index.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 13),
                ElementsAre(L"[DEBUG] TODClient OD Send: " + url,
                            L"[DEBUG] TODClient OD Send -> " + FromUtf8(Cloud.Documents().at(0).Body),
                            L"[DEBUG] TODClient OD Send <- ", L"[DEBUG] TODClient OD Send <- HTTP/1.1 201 Created",
                            L"[DEBUG] TODClient OD Read doc status: " + url + L"7701234567/status/{A}",
                            L"[DEBUG] TODClient OD Read doc status <- HTTP/1.1 200 OK",
                            testing::StartsWith(L"[DEBUG] TODClient OD Read doc status <- {\"documentIndex\":7,"),
                            L"[DEBUG] TODClient2 OD Send: " + url,
                            testing::StartsWith(L"[DEBUG] TODClient2 OD Send -> {\"id\":\"{D}\","),
                            L"[ERROR] TODClient2 OD Send <- HTTP/1.1 409 Conflict",
                            L"[ERROR] TODClient2 OD Send <- taken",
                            L"[DEBUG] TODClient2 OD Read doc status: " + url + L"7701234567/status/{D}",
                            L"[ERROR] TODClient2 OD Read doc status <- HTTP/1.1 404 Not Found, gone"));
    // A receipt goes to the process log as well, ahead of its post; a correction of FFD 1.05 does not.
    EXPECT_EQ(lines[13], L"[DEBUG] OD JSON: " + lines[15].substr(lines[15].find(L"{")));
    EXPECT_THAT(lines[14], testing::StartsWith(L"[DEBUG] TODClient2 OD Send: "));
}

TEST_F(CloudClients, GiveUpAfterTheSetNumberOfQueries)
{
    // As many delays as there are queries: all three answers are 202, and the message quotes the
    // last. A wait follows the third query too, hence 6000 ms.
    Cloud.DelayResults(3);
    EXPECT_EQ(Failure22(), L"Ошибка отправки документа: HTTP/1.1 202 Accepted");
    EXPECT_EQ(Cloud.Requests().size(), 4u);
    EXPECT_EQ(Time.SleptMilliseconds(), 6000);

    // With no query allowed, the post is the only request, and although it was accepted the send
    // fails: without a result there is no success. The message then quotes the post's own 201 and
    // its empty body.
    Settings.RetryCount = 0;
    EXPECT_EQ(Failure3(), L"Ошибка отправки документа: HTTP/1.1 201 Created: ");
    EXPECT_EQ(Cloud.Requests().size(), 5u);
}

TEST_F(CloudClients, ReportADocumentSignedWithAnotherKeyAsRefused)
{
    // The key of the TLS connection is a readable private key, so the document is signed and sent,
    // and it is the cloud that refuses the signature.
    Settings.SignKeyFileName = Settings.KeyFileName;

    EXPECT_EQ(Failure22(), L"Ошибка отправки документа: HTTP/1.1 400 Bad Request");
    EXPECT_EQ(Cloud.Requests().size(), 1u);
    // The second client asks for the status even after a refused post, which makes two requests
    // more, and reports the answer to that query instead of the 400.
    EXPECT_EQ(Failure3(), LR"(Ошибка отправки документа: HTTP/1.1 404 Not Found: {"errors":["no such document"]})");
    EXPECT_EQ(Cloud.Requests().size(), 3u);
    EXPECT_EQ(Time.SleptMilliseconds(), 0);
}

TEST_F(CloudClients, OnlyTheSecondTakesTheResultOfADocumentThatIsAlreadyThere)
{
    // Only posts are answered with 409; status queries still give the result, which the second
    // client goes on to fetch while the first stops at the post.
    Cloud.AnswerPostsWith({.Status = 409});

    EXPECT_EQ(Failure22(), L"Ошибка отправки документа: HTTP/1.1 409 Conflict");
    EXPECT_EQ(SendReceipt3().Id, L"{B}");
}

TEST_F(CloudClients, SendNothingWithoutASigningKeyThatCanBeRead)
{
    // No file at all, a file that holds a certificate instead of a key, and a key locked with a
    // pass phrase. Each must fail before anything is sent.
    for (const std::wstring& file : {std::wstring(), Settings.CertFileName, Cloud.SignKeyFile("pass phrase")})
    {
        Settings.SignKeyFileName = file;
        EXPECT_EQ(Failure3(), L"Unable to read private key");
    }
    EXPECT_THAT(Cloud.Requests(), IsEmpty());
}

TEST_F(CloudClients, SendNothingUnlessBothSidesAreWhoTheyClaimToBe)
{
    const CloudSettings right = Settings;
    // Issued by an authority of its own, which the cloud does not know. Sending no certificate, as
    // tried next, must fail just the same.
    const Credentials stranger = CertificateAuthority().Issue();
    Settings.CertFileName = stranger.WriteCertificate();
    Settings.KeyFileName = stranger.WriteKey();
    EXPECT_THROW(SendReceipt22(), EHttpError);
    Settings.CertFileName.clear();
    Settings.KeyFileName.clear();
    EXPECT_THROW(SendReceipt22(), EHttpError);

    // The right certificate is put back first, so that only the server's name can be the reason
    // for the next failure.
    Settings = right;
    // Both names lead to this machine, but the cloud's certificate is not accepted for this one.
    Settings.Server = ReplaceAll(right.Server, L"127.0.0.1", L"localhost");
    EXPECT_THROW(SendReceipt3(), EHttpError);
    EXPECT_THAT(Cloud.Requests(), IsEmpty());

    // Here the client's side is in order and the server's certificate is the stranger's. The
    // client must break off before the document leaves it.
    const HttpServer impostor([](const ServedRequest&) { return HttpAnswer(); }, ServerTls{stranger});
    Settings.Server = impostor.Url();
    EXPECT_THROW(SendReceipt3(), EHttpError);
    EXPECT_THAT(impostor.Requests(), IsEmpty());
}

TEST_F(CloudClients, NeverTakeAFlawedResultForSuccess)
{
    // Left without its closing brace, so that each case can add members or, further down, break
    // off in the middle.
    const std::string head = R"({"id":"1","fnsWebsite":"","documentNumber":1,"shiftNumber":1)";
    // A field that is null counts as missing, and valid JSON that is not an object is refused like
    // text that is no JSON.
    const std::pair<std::string, std::wstring_view> cases[] = {
        {"", L"Empty answer"},
        {"<html>", L"Json parse error: the answer is not a JSON object"},
        {"[]", L"Json parse error: the answer is not a JSON object"},
        {head + R"(,"documentIndex":1,"processedAt":"","fp":null})", L"Json parse error: no field fp"},
    };
    for (const auto& [body, failure] : cases)
    {
        Cloud.AnswerQueriesWith({.Body = body});
        EXPECT_EQ(Failure3(), failure);
    }
    // The document index and the processing time are missing too, but only the fiscal sign is
    // required, so only its absence is an error.
    Cloud.AnswerQueriesWith({.Body = head + "}"});
    EXPECT_EQ(Failure22(), L"Json parse error: no field fp");
    // With the fiscal sign the document was fiscalised: what is missing keeps the record's value.
    Cloud.AnswerQueriesWith({.Body = head + R"(,"fp":"1"})"});
    EXPECT_EQ(TODClient(Settings).SendCorrection1C({.Id = L"{C}"}).Fp, L"1");
    EXPECT_THAT(SendReceipt3(), FieldsAre(L"1", L"", 1, 1, TODDocStatus::UnreadableNumber, DateTime(), L"1"));

    Cloud.AnswerQueriesWith({.Body = head, .Failure = HttpAnswer::Fault::Cut});
    EXPECT_THROW(SendReceipt3(), EHttpError);
    // A result query that gets no answer ends with the request's time-out, as a post does.
    Cloud.AnswerQueriesWith({.Failure = HttpAnswer::Fault::Stall});
    // This time-out runs in real time, not on the fake clock, so it is kept short for the stalled
    // answer.
    Settings.RequestTimeoutMs = 300;
    EXPECT_THROW(SendReceipt3(), EHttpError);
}

TEST_F(CloudClients, ReadACodeCheckWithOrWithoutTheAnswerOfTheMarkingSystem)
{
    // The members are added inside the inner checkResult object, and the two braces close that
    // object and the whole answer.
    const auto checkWith = [&](const std::string& members) {
        Cloud.AnswerQueriesWith({.Body = R"({"id":"1","checkResult":{"fsCheckStatus":1,"fsCheckStatusCause":2,)"
                                         R"("checkResult":4,"oismCheckResultCode":5)" +
                                         members + "}}"});
        return CheckCode();
    };
    const auto none = Eq(std::nullopt);

    // Each number differs, so two fields read in each other's place would show. The answer holds
    // no GUID: "1C" comes from the request.
    EXPECT_THAT(checkWith(R"(,"fsItemCodeType":3)"), FieldsAre(L"1", L"1C", 1, 2, 3, 4, 5, none));
    // Whatever the marking system leaves out stays empty and is no error, whereas the item code
    // type is required, as the next check shows.
    EXPECT_THAT(checkWith(R"(,"fsItemCodeType":3,"oismResponse":{"itemId":"i"})").OismResponse,
                Optional(FieldsAre(none, none, none, none, L"i")));
    EXPECT_EQ(FailureOf([&] { checkWith(""); }), L"Json parse error: no field fsItemCodeType");
    EXPECT_EQ(FailureOf([&] { checkWith(R"(,"fsItemCodeType":"x")"); }),
              L"Json parse error: no integer in field fsItemCodeType");
    EXPECT_EQ(FailureOf([&] { checkWith(R"(,"fsItemCodeType":3,"oismResponse":7)"); }),
              L"Json parse error: no object in field oismResponse");
}

TEST_F(CloudClients, ReadACutOrDamagedResultOrRefuseIt)
{
    const std::vector<std::string> results = {
        R"({"id":"1","fnsWebsite":"","documentNumber":1,"shiftNumber":1,"documentIndex":1,"processedAt":"","fp":"1"})",
        R"({"id":"1","checkResult":{"fsCheckStatus":1,"fsCheckStatusCause":2,"checkResult":4,"oismCheckResultCode":5,)"
        R"("fsItemCodeType":3,"oismResponse":{"resultCode":0,"itemId":"i"}}})",
    };
    Settings.RequestTimeoutMs = 300;
    // Each answer costs a signed post over mutual TLS, so the time bounds it first.
    const int tried = ForEachMutant(
        43, results, {.Iterations = 200, .Time = std::chrono::milliseconds(2500)}, [&](const std::string& body) {
            Cloud.AnswerQueriesWith({.Body = body});
            // Each body goes to both readers, so each also gets answers meant for the other kind
            // of document.
            for (const auto& send :
                 {std::function<void()>([&] { SendReceipt3(); }), std::function<void()>([&] { CheckCode(); })})
            {
                // Either outcome will do, a result or an exception derived from std::exception;
                // the test is that the reader neither crashes nor hangs nor throws anything else.
                try
                {
                    send();
                }
                catch (const std::exception&)
                {
                }
            }
        });
    EXPECT_GT(tried, 2);
}

} // namespace
} // namespace tovex::test
