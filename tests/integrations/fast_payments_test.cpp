/*
 * Runs the payment operations of a TFiscalPrinter against an HTTPS server inside the test process
 * and checks both what was sent and what the answers left in the printer's properties. The fixture
 * points the printer at that server and sets the login; a test then sets an answer for a path,
 * fills the input properties, runs an operation through its function pointer and reads the result
 * code, the properties and the recorded requests. The answers sit behind a mutex because the
 * server's handler looks them up while the test may be replacing them. The tests of records and of
 * the client work on those types directly, with no server.
 */
#include "integrations/payments/fast_payments.h"
#include "integrations/payments/tolmar_client.h"
#include "platform/numbers.h"
#include "support/foundation/captured_log.h"
#include "support/http_server.h"
#include "support/mutation.h"
#include "support/serial_pair.h"

#include <gmock/gmock.h>

#include <map>
#include <mutex>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;
using testing::Not;

// Two lines of the log test spell this value out as a literal, so a change here has to be made
// there too, or that test would look for a text that no longer occurs.
constexpr char Token[] = "tk-5f1e9a";

// A payment service over HTTPS with a certificate of a trusted authority. It answers each path with what the test
// set, and a login with a token.
class FakePaymentService
{
public:
    // The authority has to be trusted before the first request goes out, as the client refuses a
    // certificate whose issuer it does not know. A good login answer is set from the start, so a
    // test sets only the paths it is about.
    FakePaymentService()
    {
        FAuthority.Trust();
        Answer("/api/v1/AuthorizeByLogin", {.Body = std::string(R"({"token":")") + Token + R"(","errorCode":0})"});
    }

    // An answer stays in force for its path until the next call replaces it, and it is served as
    // often as the path is asked for.
    void Answer(const std::string& path, HttpAnswer answer)
    {
        const std::scoped_lock lock(FLock);
        FAnswers[path] = std::move(answer);
    }

    std::vector<ServedRequest> Requests() const { return FServer.Requests(); }
    // Picks the bodies sent to exactly this path, in the order of the recorded requests. The
    // result is empty when the path was not called, so a caller that takes element 0 relies on at
    // least one request having been made.
    std::vector<std::string> Bodies(const std::string& path) const
    {
        std::vector<std::string> bodies;
        for (const ServedRequest& request : Requests())
            if (request.Path == path)
                bodies.push_back(request.Body);
        return bodies;
    }
    std::wstring Url() const { return FServer.Url(L"/"); }

private:
    // A path with no answer set gives 404, so a request that a test did not expect shows up as a
    // failed operation. The answer is copied out while the lock is held, which keeps a later
    // replacement from touching it.
    HttpAnswer Serve(const ServedRequest& request)
    {
        const std::scoped_lock lock(FLock);
        const auto found = FAnswers.find(request.Path);
        return found != FAnswers.end() ? found->second : HttpAnswer{.Status = 404, .Body = "no such path"};
    }

    CertificateAuthority FAuthority;
    std::mutex FLock;
    std::map<std::string, HttpAnswer> FAnswers;
    // Declared last on purpose: its certificate comes from the authority, and its handler uses the
    // lock and the map. Members are built in order of declaration and destroyed in reverse, so the
    // server starts after these and stops before they go.
    HttpServer FServer{[this](const ServedRequest& request) { return Serve(request); }, ServerTls{FAuthority.Issue()}};
};

// Each test gets a new printer and a new service, so tokens, payment ids and recorded requests do
// not carry over from one test to the next. The printer is destroyed before the service it talks
// to.
class FastPayments : public testing::Test
{
protected:
    FastPayments()
    {
        Printer.TolMarServerURL = Service.Url();
        // A parameter is set by putting its name and value into two properties and running the
        // operation, once for each pair. The first element spells out std::pair so that the bare
        // braces after it can be deduced.
        for (const auto& [name, value] :
             {std::pair(L"sbp.Login", L"shop7"), {L"sbp.Password", L"s3cr3t!"}, {L"sbp.INN", L"7701234567"}})
        {
            Printer.TolMarParamName = name;
            Printer.TolMarParamValue = value;
            // ASSERT_EQ cannot stand in a constructor, because it returns from the function; a
            // refused parameter is therefore reported while the test goes on.
            EXPECT_EQ(Printer.Run(TolMarSetParam), 0);
        }
        // This is the client that the printer itself owns and its operations use. The limit of
        // three seconds is what ends the wait in the test with a stalled login.
        Printer.Owned<TTolmarClient>().Sender.TimeoutMs = 3000;
    }

    // Returns the result code of the operation: 0 for success, otherwise a DriverCode, with the
    // text in ResultCodeDescription.
    int Run(int (*operation)(TFiscalPrinter&)) { return Printer.Run(operation); }

    FakePaymentService Service;
    TFiscalPrinter Printer;
};

// The size must match exactly and no character may fall outside the set. Quotes count when the
// text comes from Member: 32 hexadecimal digits in quotes make a size of 34, and the quote has to
// be in the set.
bool IsMadeOf(const std::string& text, std::size_t size, std::string_view characters)
{
    return text.size() == size && text.find_first_not_of(characters) == std::string::npos;
}

// Gives the member as JSON text, so a string keeps its quotes and a number has none: "S-1"
// compares with "\"S-1\"", 1002 with "1002". A missing member and a body that does not parse both
// give the bare word absent, which no string member can produce, as it would be quoted.
std::string Member(const std::string& body, const std::string& name)
{
    const std::optional<Json> json = TryParseJson(std::string_view(body));
    return json && json->contains(name) ? (*json)[name].dump() : "absent";
}

TEST_F(FastPayments, CreateAPaymentAfterALoginAndShowItsLinkOnTheCustomersDisplay)
{
    SerialPair display;
    std::mutex lock;
    std::string shown;
    // Plays the display at the other end of the port and confirms each line feed with one [OK].
    // Data may arrive in pieces: a piece with two line ends gets two answers, a piece that stops
    // inside a line gets none yet.
    display.Serve([&](ByteView received) {
        const std::scoped_lock guard(lock);
        shown.append(received.begin(), received.end());
        std::string answers;
        for (auto lines = std::ranges::count(received, '\n'); lines > 0; --lines)
            answers += "[OK]\r\n";
        return ToBytes(AsBytes(answers));
    });
    // The null errorCode is deliberate: it has to count as no error, just like 0 or a missing
    // member.
    Service.Answer("/api/v1/CreatePayData",
                   {.Body = R"({"payData":"https://qr.example/AD100/pay","processingPaymentId":"P-1",)"
                            R"("serverPaymentId":"S-1","processingResponse":"accepted","errorCode":null})"});
    // The same sum is checked in two forms below: 1250 kopecks go to the service as the whole
    // number 1250, and the display shows them as roubles.
    Printer.Summ1 = Currency::FromKopecks(1250);
    Printer.TolMarUseQRDisplay = true;
    Printer.QRDisplayPortNumber = display.ComNumber();
    Printer.QRDisplayText = L"Оплата по СБП";

    ASSERT_EQ(Run(TolMarCreatePayData), 0) << Printer.ResultCodeDescription;
    // The whole list is compared, which fixes three things at once: one login only, the order of
    // its members, and values taken from the parameters the fixture set.
    EXPECT_EQ(Service.Bodies("/api/v1/AuthorizeByLogin"),
              std::vector<std::string>{
                  R"({"processingName":"NSPK_SBP_Login","Login":"shop7","Password":"s3cr3t!","INN":"7701234567"})"});
    const std::vector<std::string> payments = Service.Bodies("/api/v1/CreatePayData");
    ASSERT_EQ(payments.size(), 1u);
    const std::string& body = payments[0];
    // The request id differs from run to run, so the body is compared up to its opening quote and
    // from its closing quote on. The payment id is generated too, but the operation leaves it in
    // TolMarClientPaymentID, where the expected text takes it from.
    EXPECT_THAT(body, testing::StartsWith(R"({"processingName":"NSPK_SBP_Login","requestId":")"));
    EXPECT_THAT(body, testing::EndsWith(R"(","token":")" + std::string(Token) + R"(","clientPaymentId":")" +
                                        ToUtf8(Printer.TolMarClientPaymentID) + R"(","amount":1250})"));
    EXPECT_TRUE(IsMadeOf(Member(body, "requestId"), 34, "\"0123456789ABCDEF"));
    EXPECT_TRUE(IsMadeOf(ToUtf8(Printer.TolMarClientPaymentID), 16, "0123456789"));

    // Covers the login as well as the payment. A request without the header fails the test too, as
    // at() throws.
    for (const ServedRequest& request : Service.Requests())
        EXPECT_EQ(request.Headers.at("User-Agent"), "KALVOR-M CLIENT/1.0");
    EXPECT_EQ(Printer.BarCode, L"https://qr.example/AD100/pay");
    EXPECT_EQ(Printer.TolMarProcessingPaymentID, L"P-1");
    EXPECT_EQ(Printer.TolMarServerPaymentID, L"S-1");
    EXPECT_EQ(Printer.TolMarProcessingResponse, L"accepted");
    // The handler of the display appends to the text under this lock, so it must be held for
    // reading as well.
    const std::scoped_lock guard(lock);
    // The amount as the system writes a currency: no trailing zeros, the user's decimal separator.
    const std::string amount = "12" + ToUtf8(std::wstring(1, RegionalDecimalSeparator())) + "5";
    EXPECT_EQ(shown, "[QL]https://qr.example/AD100/pay\r\n[T1]Оплата по СБП\r\n[T2]" + amount + " руб\r\n");
}

TEST_F(FastPayments, FollowAPaymentCancelItRefundItAndKeepWhatAnAnswerLeavesOut)
{
    Printer.TolMarClientPaymentID = L"0011234567890123";
    // The answers below do not name a serverPaymentId. This value must therefore outlive them, and
    // the refund has to send it.
    Printer.TolMarServerPaymentID = L"S-earlier";
    Service.Answer("/api/v1/GetPayStatus",
                   {.Body = R"({"status":4,"isStatusFinal":true,"processingPaymentId":"P-2","errorCode":0})"});
    ASSERT_EQ(Run(TolMarGetPayStatus), 0) << Printer.ResultCodeDescription;
    EXPECT_EQ(Printer.TolMarPayStatus, 4);
    EXPECT_TRUE(Printer.TolMarIsStatusFinal);
    EXPECT_EQ(Printer.TolMarProcessingPaymentID, L"P-2");
    EXPECT_EQ(Printer.TolMarServerPaymentID, L"S-earlier");
    EXPECT_EQ(Member(Service.Bodies("/api/v1/GetPayStatus")[0], "clientPaymentId"), "\"0011234567890123\"");

    // An answer with no errorCode at all is a success, and the new status replaces the 4 of the
    // query before.
    Service.Answer("/api/v1/Cancel", {.Body = R"({"status":6,"processingResponse":"cancelled"})"});
    ASSERT_EQ(Run(TolMarCancel), 0) << Printer.ResultCodeDescription;
    EXPECT_EQ(Printer.TolMarPayStatus, 6);
    const std::string cancel = Service.Bodies("/api/v1/Cancel")[0];
    EXPECT_EQ(Member(cancel, "clientPaymentId"), "\"0011234567890123\"");
    // A cancellation has an id of its own, apart from the id of the request. If both members were
    // missing, both sides would read absent and the check would fail as well.
    EXPECT_NE(Member(cancel, "cancelClientPaymentId"), Member(cancel, "requestId"));

    // A refund takes the token of the last login, and makes none of its own.
    const std::size_t logins = Service.Bodies("/api/v1/AuthorizeByLogin").size();
    Service.Answer("/api/v1/Refund", {.Body = R"({"status":8,"errorCode":0,"errorMessage":""})"});
    // Fifty units are half a kopeck, so the sum is 1001.5 kopecks. A half goes to the even
    // neighbour, here up to 1002; the next test has 1000.5, which goes down to 1000. Plain
    // rounding up would pass here and fail there.
    Printer.Summ1 = Currency::FromKopecks(1001) + Currency::FromUnits(50);
    ASSERT_EQ(Run(TolMarRefund), 0) << Printer.ResultCodeDescription;
    EXPECT_EQ(Service.Bodies("/api/v1/AuthorizeByLogin").size(), logins);
    const std::string refund = Service.Bodies("/api/v1/Refund")[0];
    EXPECT_EQ(Member(refund, "token"), std::string("\"") + Token + "\"");
    EXPECT_EQ(Member(refund, "serverPaymentId"), "\"S-earlier\"");
    EXPECT_EQ(Member(refund, "amountToRefund"), "1002");
    EXPECT_EQ(Printer.TolMarPayStatus, 8);
}

// A refund does not log in by itself, so on a printer that has run nothing else there is no token
// to take. The member token is still sent, and the refund still succeeds.
TEST_F(FastPayments, RefundOnAFreshEngineCarriesNoToken)
{
    Service.Answer("/api/v1/Refund", {.Body = R"({"status":8})"});
    Printer.Summ1 = Currency::FromKopecks(1000) + Currency::FromUnits(50);
    ASSERT_EQ(Run(TolMarRefund), 0) << Printer.ResultCodeDescription;
    EXPECT_EQ(Member(Service.Bodies("/api/v1/Refund")[0], "token"), "\"\"");
    EXPECT_EQ(Member(Service.Bodies("/api/v1/Refund")[0], "amountToRefund"), "1000");
}

TEST_F(FastPayments, PayOnTheCashRegisterLinkTheyCreated)
{
    // The link of this answer is kept in TolMarCashRegisterCode, from where the payment by code
    // below reads it.
    Service.Answer("/api/v1/CreateCashRegisterCode",
                   {.Body = R"({"payData":"https://qr.example/AS77Q?type=01","processingResponse":"made"})"});
    ASSERT_EQ(Run(TolMarCreateCashRegisterCode), 0) << Printer.ResultCodeDescription;
    EXPECT_EQ(Printer.TolMarCashRegisterCode, L"https://qr.example/AS77Q?type=01");

    // The link in this answer differs from the one of the cash register, so that a write to
    // BarCode would be noticed: this operation leaves BarCode alone, while TolMarCreatePayData
    // fills it.
    Service.Answer("/api/v1/CreatePayData",
                   {.Body = R"({"payData":"https://qr.example/other","serverPaymentId":"S-9"})"});
    Printer.BarCode = L"kept";
    Printer.Summ1 = Currency::FromWhole(3);
    ASSERT_EQ(Run(TolMarCreatePayDataByCode), 0) << Printer.ResultCodeDescription;
    const std::string body = Service.Bodies("/api/v1/CreatePayData")[0];
    // The code is what stands between the last slash and the question mark, AS77Q, and three
    // roubles are sent as 300 kopecks.
    EXPECT_THAT(body, testing::EndsWith(R"("amount":300,"qrcId":"AS77Q","useStaticCode":true})"));
    EXPECT_EQ(Printer.BarCode, L"kept");
    EXPECT_EQ(Printer.TolMarServerPaymentID, L"S-9");

    // A link with no "/" before its query is refused before anything is sent.
    Printer.TolMarCashRegisterCode = L"AS77Q?type=01/x";
    EXPECT_EQ(Run(TolMarCreatePayDataByCode), DriverCode::Unknown);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Некорректный формат кассовой ссылки");
    // The count is still the one request of the successful call above.
    EXPECT_EQ(Service.Bodies("/api/v1/CreatePayData").size(), 1u);
}

TEST_F(FastPayments, FailOnEveryAnswerThatIsNoSuccess)
{
    // Pairs an answer with the operation that receives it and the exact text it must leave. A
    // status of 204 is a failure even though HTTP counts it as success, and a member of the wrong
    // kind fails as well. The texts for an error code are not uniform: Refund and Cancel end
    // theirs with CR LF, GetPayStatus does not.
    const struct
    {
        HttpAnswer Answer;
        int (*Operation)(TFiscalPrinter&);
        std::wstring Failure;
    } cases[] = {
        {{.Status = 404, .Body = "gone"}, TolMarGetPayStatus, L"GetPayStatus error:404, Not Found; gone"},
        {{.Status = 204}, TolMarCancel, L"Cancel error:204, No Content; "},
        {{.Body = "<html>busy</html>"}, TolMarGetPayStatus, L"GetPayStatus error: the answer is no JSON object"},
        {{.Body = "[1,2]"}, TolMarRefund, L"Refund error: the answer is no JSON object"},
        {{.Body = ""}, TolMarCancel, L"Cancel error: the answer is no JSON object"},
        {{.Body = R"({"errorCode":17,"errorMessage":"Платёж не найден"})"},
         TolMarGetPayStatus,
         L"GetPayStatus error: 17, Платёж не найден"},
        {{.Body = R"({"errorCode":17,"errorMessage":"Платёж не найден"})"},
         TolMarRefund,
         L"Refund error: 17, Платёж не найден\r\n"},
        {{.Body = R"({"errorCode":5})"}, TolMarCancel, L"Cancel error: 5, \r\n"},
        {{.Body = R"({"status":"four"})"}, TolMarGetPayStatus, L"JSON value of \"status\" is not a whole number"},
    };
    for (const auto& [answer, operation, failure] : cases)
    {
        // The answer is set for all three paths, so the case needs no path of its own. The login
        // keeps its good answer, which ensures that the failure comes from the operation and not
        // from a step before it.
        for (const char* path : {"/api/v1/GetPayStatus", "/api/v1/Cancel", "/api/v1/Refund"})
            Service.Answer(path, answer);
        EXPECT_EQ(Run(operation), DriverCode::Unknown) << ToUtf8(failure);
        EXPECT_EQ(Printer.ResultCodeDescription, failure);
    }
}

// Through each member and the service's real answers, here over plain HTTP to try more of them: an answer that is no
// JSON object, that a cut made of one, or that reports an error never comes back as a success.
TEST_F(FastPayments, ACutOrDamagedAnswerOfTheServiceFailsTheMember)
{
    // Serves twice: as the sound login that the other operations need, and as the text to damage
    // when the login itself is tried.
    const std::string login = std::string(R"({"token":")") + Token + R"(","errorCode":0})";
    // Each row names the path whose answer is damaged, an operation that reaches it and a sound
    // answer. The login has no operation of its own, so it is reached through TolMarGetPayStatus,
    // which logs in first.
    const struct
    {
        std::string Path;
        int (*Operation)(TFiscalPrinter&);
        std::string Answer;
    } members[] = {
        {"/api/v1/AuthorizeByLogin", TolMarGetPayStatus, login},
        {"/api/v1/CreatePayData", TolMarCreatePayData,
         R"({"payData":"https://qr.example/AD100/pay","processingPaymentId":"P-1","serverPaymentId":"S-1",)"
         R"("processingResponse":"accepted","errorCode":null})"},
        {"/api/v1/GetPayStatus", TolMarGetPayStatus,
         R"({"status":4,"isStatusFinal":true,"processingPaymentId":"P-2","errorCode":0,"errorMessage":""})"},
        {"/api/v1/Cancel", TolMarCancel, R"({"status":6,"processingResponse":"cancelled","errorCode":0})"},
        {"/api/v1/Refund", TolMarRefund, R"({"status":8,"errorCode":0,"errorMessage":""})"},
        {"/api/v1/CreateCashRegisterCode", TolMarCreateCashRegisterCode,
         R"({"payData":"https://qr.example/AS77Q?type=01","processingResponse":"made"})"},
    };
    std::mutex lock;
    std::string damagedPath, damaged;
    // The damaged path is looked at first, otherwise the login could not be damaged. The other
    // paths get their sound answers, so a failure can be put down to the one damaged answer.
    const HttpServer service([&](const ServedRequest& request) {
        const std::scoped_lock guard(lock);
        if (request.Path == damagedPath)
            return HttpAnswer{.Body = damaged};
        if (request.Path == "/api/v1/AuthorizeByLogin")
            return HttpAnswer{.Body = login};
        for (const auto& member : members)
            if (request.Path == member.Path)
                return HttpAnswer{.Body = member.Answer};
        return HttpAnswer{.Status = 404};
    });
    // Replaces the address of the fixture's HTTPS service for the rest of this test.
    Printer.TolMarServerURL = service.Url();
    Printer.TolMarClientPaymentID = L"0011234567890123";
    Printer.TolMarServerPaymentID = L"S-1";
    Printer.Summ1 = Currency::FromWhole(1);
    for (const auto& member : members)
    {
        SCOPED_TRACE(member.Path);
        // Each member gets at most 100 iterations and 1.5 seconds, since every try is a real
        // exchange over HTTP. The number of tries comes back for the check below.
        const int tried =
            ForEachMutant(59, {member.Answer}, {.Iterations = 100, .Time = std::chrono::milliseconds(1500)},
                          [&](const std::string& answer) {
                              {
                                  // The inner block ends the lock before the operation runs. The
                                  // handler takes the same lock to answer, so holding it during
                                  // Run would leave the operation waiting for an answer that
                                  // cannot come.
                                  const std::scoped_lock guard(lock);
                                  damagedPath = member.Path;
                                  damaged = answer;
                              }
                              if (Run(member.Operation) != 0)
                              {
                                  EXPECT_THAT(Printer.ResultCodeDescription, Not(testing::IsEmpty()));
                                  return;
                              }
                              // The operation reported success, so the damaged text must still be
                              // a sound answer: an object whose errorCode is missing, null or 0. A
                              // mutation inside a string, for instance, may leave it so. The
                              // assertion returns from this lambda only, and the next mutant is
                              // tried.
                              const std::optional<Json> json = TryParseJson(FromUtf8(answer));
                              ASSERT_TRUE(json && json->is_object()) << answer;
                              const auto error = json->find("errorCode");
                              EXPECT_TRUE(error == json->end() || error->is_null() || *error == 0) << answer;
                          });
        // On a slow machine the time limit may end the run early; this keeps the test from passing
        // with next to nothing tried.
        EXPECT_GT(tried, 10);
    }
    // Sound answers are taken as ever afterwards.
    {
        // With no path marked as damaged, the handler falls through to the sound answers for each
        // member.
        const std::scoped_lock guard(lock);
        damagedPath.clear();
    }
    for (const auto& member : members)
        EXPECT_EQ(Run(member.Operation), 0) << Printer.ResultCodeDescription;
}

TEST_F(FastPayments, AFailedLoginStopsTheMemberAndClearsTheToken)
{
    // The query logs in first, so the error of the login becomes the result of the query, with a
    // text that begins with Authorize. The empty list of bodies below shows that the query itself
    // was not sent.
    Service.Answer("/api/v1/AuthorizeByLogin", {.Body = R"({"errorCode":3,"errorMessage":"Неверный пароль"})"});
    EXPECT_EQ(Run(TolMarGetPayStatus), DriverCode::Unknown);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Authorize error: 3, Неверный пароль");
    EXPECT_TRUE(Service.Bodies("/api/v1/GetPayStatus").empty());
    EXPECT_EQ(Printer.Owned<TTolmarClient>().Token(), L"");
}

TEST_F(FastPayments, GiveUpOnAStalledOrUntrustedServiceInBoundedTime)
{
    // The login is accepted but not answered, so the operation ends through the client's time
    // limit. Which text that gives is left open; there only has to be one.
    Service.Answer("/api/v1/AuthorizeByLogin", {.Failure = HttpAnswer::Fault::Stall});
    EXPECT_EQ(Run(TolMarCreatePayData), DriverCode::Unknown);
    EXPECT_THAT(Printer.ResultCodeDescription, Not(testing::IsEmpty()));

    // Unlike the authority of the fixture's service, this one is not made trusted, so a
    // certificate it issues has an unknown issuer.
    const CertificateAuthority unknown;
    HttpServer impostor([](const ServedRequest&) { return HttpAnswer{.Body = "{}"}; }, ServerTls{unknown.Issue()});
    Printer.TolMarServerURL = impostor.Url(L"");
    EXPECT_EQ(Run(TolMarCreateCashRegisterCode), DriverCode::Unknown);
    EXPECT_THAT(Printer.ResultCodeDescription, HasSubstr(L"issuer"));
    // The server would have answered with a valid object, so the failure can only come from the
    // check of the certificate. No request arrived, which means that the login was not handed
    // over.
    EXPECT_TRUE(impostor.Requests().empty());
}

TEST_F(FastPayments, NeverLogThePasswordOrTheToken)
{
    // The fixture set the password before this capture began. It is set once more below, so that
    // the line about it falls into the captured text.
    const CapturedLog log;
    Printer.TolMarParamName = L"sbp.Password";
    Printer.TolMarParamValue = L"s3cr3t!";
    ASSERT_EQ(Run(TolMarSetParam), 0);
    // The token is put into the answer as well, so that both directions are covered: the request
    // that carries it and the answer that repeats it.
    Service.Answer("/api/v1/CreatePayData", {.Body = R"({"payData":"link","token":"tk-5f1e9a"})"});
    Printer.Summ1 = Currency::FromWhole(1);
    ASSERT_EQ(Run(TolMarCreatePayData), 0) << Printer.ResultCodeDescription;

    const std::wstring text = log.Text();
    // These two lines show that the calls were logged at all; without them an empty log would pass
    // the checks that follow.
    EXPECT_THAT(text, HasSubstr(L"sbp set param: sbp.Password: ***"));
    EXPECT_THAT(text, HasSubstr(L"api/v1/CreatePayData"));
    EXPECT_THAT(text, Not(HasSubstr(L"s3cr3t!")));
    EXPECT_THAT(text, Not(HasSubstr(L"tk-5f1e9a")));
}

TEST_F(FastPayments, KeepTheLoginAndRefuseUnknownNamesOrAmounts)
{
    Printer.TolMarParamName = L"sbp.Password";
    // The password can be written but reads back as asterisks, while the INN reads back as it was
    // set.
    ASSERT_EQ(Run(TolMarReadParam), 0);
    EXPECT_EQ(Printer.TolMarParamValue, L"*******");
    Printer.TolMarParamName = L"sbp.INN";
    ASSERT_EQ(Run(TolMarReadParam), 0);
    EXPECT_EQ(Printer.TolMarParamValue, L"7701234567");

    for (auto* operation : {TolMarSetParam, TolMarReadParam})
    {
        // The name differs from sbp.Login in the case of one letter only, so names are compared
        // exactly, for writing and for reading.
        Printer.TolMarParamName = L"sbp.login";
        EXPECT_EQ(Run(operation), DriverCode::InvalidProperty);
        EXPECT_EQ(Printer.ResultCodeDescription, InvalidPropText(L"TolMarParamName"));
    }

    // A negative sum is refused before the login, so the service sees no request at all, not even
    // for the token.
    Printer.Summ1 = Currency::FromKopecks(-100);
    for (auto* operation : {TolMarCreatePayData, TolMarRefund})
        EXPECT_EQ(Run(operation), DriverCode::InvalidProperty);
    EXPECT_TRUE(Service.Requests().empty());
    EXPECT_EQ(Run(ShowPayParams), DriverCode::NotSupported);
}

TEST(FastPaymentRecords, LeaveOutTheLinkMembersOfAPaymentWithoutOne)
{
    Json plain = Json::object(), onLink = Json::object();
    TSbpCreatePayData{.processingName = L"p", .requestId = L"r", .token = L"t", .clientPaymentId = L"c", .amount = 150}
        .ToJson(plain);
    // A link id brings useStaticCode with it. The purpose comes last in the JSON although the
    // record has it before the link id, so the output follows ToJson and not the order of the
    // fields. Texts that were not set are still written, as empty strings.
    TSbpCreatePayData{.amount = 1, .paymentPurpose = L"за чай", .qrcId = L"Q1"}.ToJson(onLink);
    EXPECT_EQ(JsonToUtf8(plain),
              R"({"processingName":"p","requestId":"r","token":"t","clientPaymentId":"c","amount":150})");
    EXPECT_EQ(JsonToUtf8(onLink), R"({"processingName":"","requestId":"","token":"","clientPaymentId":"","amount":1,)"
                                  R"("qrcId":"Q1","useStaticCode":true,"paymentPurpose":"за чай"})");
}

TEST(FastPaymentRecords, TakeNullAsAbsentAndReadTheStatusDetails)
{
    // A null leaves the optional unset, a number read into a text field keeps its digits as text,
    // and a list entry without a value gets an empty one.
    TSbpGetPayStatusResp status;
    status.Parse(
        LR"({"status":null,"amount":12.5,"additionalProcessingInfo":[{"name":"a","value":"1"},{"name":"b"}]})");
    EXPECT_FALSE(status.status);
    EXPECT_EQ(status.amount, L"12.5");
    ASSERT_TRUE(status.additionalProcessingInfo);
    ASSERT_EQ(status.additionalProcessingInfo->size(), 2u);
    EXPECT_EQ((*status.additionalProcessingInfo)[1].name, L"b");
    EXPECT_EQ((*status.additionalProcessingInfo)[1].value, L"");
    EXPECT_THAT(status.rawData, HasSubstr(L"additionalProcessingInfo"));

    // The same record is parsed again. The list is now present but empty, which differs from a
    // missing list, and the two earlier entries are gone: parsing replaces and does not append.
    status.Parse(LR"({"additionalProcessingInfo":[]})");
    ASSERT_TRUE(status.additionalProcessingInfo);
    EXPECT_TRUE(status.additionalProcessingInfo->empty());
}

// The code runs from the last slash before the question mark to that mark, or to the end without
// one. A link that ends in a slash gives an empty code and no error, while a slash found only
// after the question mark does not count, so x?a/b throws.
TEST(FastPaymentRecords, FindTheCodeOfACashRegisterLink)
{
    EXPECT_EQ(ExtractCashLinkCode(L"a/b/AB12?type=01"), L"AB12");
    EXPECT_EQ(ExtractCashLinkCode(L"a/b/"), L"");
    for (const wchar_t* link : {L"AB12", L"x?a/b", L""})
        EXPECT_THROW(ExtractCashLinkCode(link), Exception) << ToUtf8(link);
}

TEST(FastPaymentClient, AddsOneSlashToTheAddressAndMakesWellFormedIds)
{
    TTolmarClient client;
    EXPECT_EQ(client.BaseUrl(), L"https://");
    client.SetBaseUrl(L"https://pay.example/");
    EXPECT_EQ(client.BaseUrl(), L"https://pay.example/");
    // Even an empty address gets its slash, so a path can be appended to whatever was set.
    client.SetBaseUrl(L"");
    EXPECT_EQ(client.BaseUrl(), L"/");

    // The ids differ from call to call, so several are tried. The first three digits are a number
    // of at most 998, with leading zeros: 007 reads as 7.
    for (int i = 0; i < 20; ++i)
    {
        const std::string id = ToUtf8(TTolmarClient::CreateUniqueID());
        EXPECT_TRUE(IsMadeOf(id, 16, "0123456789")) << id;
        EXPECT_LE(std::stoi(id.substr(0, 3)), 998);
        EXPECT_TRUE(IsMadeOf(ToUtf8(TTolmarClient::CreateGUID()), 32, "0123456789ABCDEF"));
    }
    EXPECT_NE(TTolmarClient::CreateGUID(), TTolmarClient::CreateGUID());
}

TEST(FastPaymentRecords, ACutOrDamagedAnswerIsReadOrRefused)
{
    // The status is a text, an object and null in turn, so the records also meet kinds of values
    // that do not fit their fields.
    const std::vector<std::string> answers = {
        R"({"status":"ACWP","amount":12.5,"additionalProcessingInfo":[{"name":"a","value":"1"},{"name":"b"}]})",
        R"({"qrcId":"Q1","payload":"https://qr.example/Q1","status":{"code":"00","message":"ok"},"token":"t"})",
        R"({"operationId":"7","status":null,"refundId":"r","amount":"1.5","data":[1,2,{"x":[]}]})",
    };
    const int tried = ForEachMutant(11, answers, {}, [](const std::string& utf8) {
        const std::wstring answer = FromUtf8(utf8);
        // Takes a fresh record by value, so nothing is left over from the answer before, and being
        // generic it serves record types with no common base. A standard exception counts as a
        // proper refusal; any other exception or a crash ends the test.
        const auto parse = [&](auto record) {
            try
            {
                record.Parse(answer);
            }
            catch (const std::exception&)
            {
            }
        };
        parse(TSbpAuthorizeResp{});
        parse(TSbpCreatePayDataResp{});
        parse(TSbpGetPayStatusResp{});
        parse(TSbpCancelResp{});
        parse(TSbpRefundResp{});
        parse(TSbpCreateCashRegisterCodeResp{});
    });
    EXPECT_GT(tried, 100);
}

} // namespace
} // namespace tovex::test
