/*
 * Runs real requests against local test servers and checks what the HTTP client sends, returns and
 * refuses. FailureOf turns either outcome into text, so one substring check covers success and
 * failure alike. Several tests also look at the requests the server recorded, to prove that a
 * refused request never reached its handler. The Https tests add certificate authorities made for
 * the test and placed in certificate stores.
 */
#include "platform/http.h"

#include "platform/code_page.h"
#include "support/http_server.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;

// The handler keeps its own copy of the answer and gives it to each request, so a temporary can be
// passed in.
HttpServer::Handler Always(HttpAnswer answer)
{
    return [answer](const ServedRequest&) { return answer; };
}

// Gives the status of an answered request or the message of an EHttpError. Any status counts as
// answered, even 409, and other exceptions pass through and fail the test.
std::string FailureOf(const HttpRequest& request)
{
    try
    {
        return "answered " + std::to_string(HttpGet(request).StatusCode);
    }
    catch (const EHttpError& error)
    {
        return error.what();
    }
}

TEST(Http, PostsHeadersAndBodyAndReturnsAnyStatus)
{
    HttpServer server(Always({.Status = 409, .Body = "уже есть"}));
    // The explicit length keeps the zero byte; without it the text would end after the first
    // letter.
    const std::string body("a\0\xFF", 3);

    const HttpResponse response =
        HttpPost({.Url = server.Url(L"/чек 1?a=%5C"), .Headers = {{L"X-Signature", L"c2ln"}}}, AsBytes(body));

    EXPECT_EQ(response.StatusCode, 409);
    EXPECT_EQ(response.StatusText, L"Conflict");
    EXPECT_EQ(response.StatusLine, L"HTTP/1.1 409 Conflict");
    EXPECT_EQ(response.Text(), L"уже есть");
    const ServedRequest request = server.Requests().at(0);
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Path, "/чек 1");
    // The space is escaped as %20, while the %5C already in the address is left alone and not
    // escaped a second time.
    EXPECT_THAT(request.Target, testing::EndsWith("%201?a=%5C"));
    EXPECT_EQ(request.Headers.at("X-Signature"), "c2ln");
    EXPECT_EQ(request.Body, body);

    // An empty body must still go out as a POST.
    HttpPost({.Url = server.Url()}, {});
    EXPECT_EQ(server.Requests().at(1).Method, "POST");
}

TEST(Http, KeepsCookiesAcrossTheRedirectsOfOneRequestOnly)
{
    // The old address sets a cookie and redirects; the new one answers with the cookie header it
    // received. The id=7 below therefore shows that the cookie followed the redirect, and the none
    // that a later request starts without it.
    HttpServer server([](const ServedRequest& request) -> HttpAnswer {
        if (request.Path == "/old")
            return {.Status = 302, .Body = "moved", .Headers = {{"Location", "/new"}, {"Set-Cookie", "id=7"}}};
        return {.Body = request.Headers.contains("Cookie") ? request.Headers.at("Cookie") : "none"};
    });

    const HttpResponse response = HttpGet({.Url = server.Url(L"/old")});
    EXPECT_EQ(response.StatusLine, L"HTTP/1.1 200 OK");
    EXPECT_EQ(response.Text(), L"id=7");
    EXPECT_EQ(HttpGet({.Url = server.Url(L"/new")}).Text(), L"none");
}

TEST(Http, RefusesOtherSchemesAndSmuggledHeaders)
{
    HttpServer server(Always({}));
    for (const wchar_t* url : {L"", L"https://", L"ftp://127.0.0.1/"})
        EXPECT_THAT(FailureOf({.Url = url}), HasSubstr("Invalid address")) << url;
    // This address is well formed and fails only for its scheme, hence the different message.
    EXPECT_THAT(FailureOf({.Url = L"file:///C:/windows/win.ini"}), HasSubstr("not supported"));
    // A line end inside the value would begin a second header, B, so the request has to fail
    // before anything is sent.
    EXPECT_THAT(FailureOf({.Url = server.Url(), .Headers = {{L"A", L"1\r\nB: 2"}}}), HasSubstr("line end"));
    EXPECT_THAT(server.Requests(), testing::IsEmpty());
}

TEST(Http, BoundsTheAnswerInSizeTimeAndRedirects)
{
    HttpServer large(Always({.Body = std::string(5000, 'x')}));
    EXPECT_THAT(FailureOf({.Url = large.Url(), .MaxAnswerSize = 4000}), HasSubstr("longer than 4000"));

    HttpServer stalled(Always({.Failure = HttpAnswer::Fault::Stall}));
    // The expression accepts timeout, time out and timed out, so the exact wording may vary.
    EXPECT_THAT(FailureOf({.Url = stalled.Url(), .TimeoutMs = 200}), testing::ContainsRegex("timed? ?out"));

    // The server redirects each request to itself, so only a limit on redirects can end it.
    HttpServer circular(Always({.Status = 302, .Headers = {{"Location", "/"}}}));
    EXPECT_THAT(FailureOf({.Url = circular.Url()}), HasSubstr("redirects"));
}

TEST(Http, EndsARunningRequestWhenAskedToStop)
{
    std::stop_source stop;
    // The stop is requested from inside the handler, when the request is surely under way; the
    // stalled answer then leaves the stop as what ends the wait.
    HttpServer server([&](const ServedRequest&) {
        stop.request_stop();
        return HttpAnswer{.Failure = HttpAnswer::Fault::Stall};
    });
    EXPECT_THAT(FailureOf({.Url = server.Url(), .Stop = stop.get_token()}), HasSubstr("cancelled"));
}

TEST(Http, AnAnswerCutShortIsAFailureRatherThanAShortBody)
{
    HttpServer cut(Always({.Body = "new image", .Failure = HttpAnswer::Fault::Cut}));
    // The client fails on the missing rest of the body, so a caller cannot take the part that
    // arrived for the whole.
    EXPECT_THAT(FailureOf({.Url = cut.Url()}), HasSubstr("bytes remaining"));
}

TEST(Https, TalksOnlyToAServerWithAValidCertificateOfATrustedAuthority)
{
    // Each authority is set up differently: two are made trusted, two are added to the root store
    // for one purpose each, and one is left unknown.
    const CertificateAuthority trusted, unknown, disallowed, forServers, forCode;
    trusted.Trust();
    disallowed.Trust();
    // This authority is trusted and disallowed at once; the last case below shows that the
    // Disallowed store wins.
    disallowed.AddToStore(L"Disallowed");
    // The identifiers restrict the roots to server authentication and to code signing, so only the
    // first may vouch for an HTTPS server.
    forServers.AddToStore(L"ROOT", "1.3.6.1.5.5.7.3.1");
    forCode.AddToStore(L"ROOT", "1.3.6.1.5.5.7.3.3");

    // The second and third certificates come from the trusted authority and fail for their host
    // name and their dates alone.
    const std::pair<Credentials, const char*> cases[] = {
        {trusted.Issue(), "answered 200"},
        {trusted.Issue("other.example"), "subject name"},
        {trusted.Issue("127.0.0.1", -1), "expired"},
        {forServers.Issue(), "answered 200"},
        {forCode.Issue(), "unable to get local issuer"},
        {unknown.Issue(), "unable to get local issuer"},
        {disallowed.Issue(), "unable to get local issuer"},
    };
    for (const auto& [identity, outcome] : cases)
    {
        HttpServer server(Always({}), ServerTls{identity});
        EXPECT_THAT(FailureOf({.Url = server.Url()}), HasSubstr(outcome));
    }
}

TEST(Https, NeverFollowsARedirectToPlainHttp)
{
    const CertificateAuthority authority;
    authority.Trust();
    HttpServer plain(Always({}));
    // A 307 redirect keeps the method and the body, so following it would send the posted text
    // unencrypted to the plain server.
    HttpServer secure(Always({.Status = 307, .Headers = {{"Location", ToUtf8(plain.Url())}}}),
                      ServerTls{authority.Issue()});

    EXPECT_THROW(HttpPost({.Url = secure.Url()}, AsBytes("secret")), EHttpError);
    // The secure server was asked once and the plain one not at all, so the request ended at the
    // redirect.
    EXPECT_EQ(secure.Requests().size(), 1u);
    EXPECT_THAT(plain.Requests(), testing::IsEmpty());
}

TEST(Https, PresentsAClientCertificateWhoseKeyFitsAndNeedsNoPassPhrase)
{
    const CertificateAuthority authority;
    authority.Trust();
    // The second authority given here is the one that client certificates must come from.
    HttpServer server(Always({}), ServerTls{authority.Issue(), authority});
    const Credentials client = authority.Issue("till");
    // The certificate stays the same and only the key file changes, so a failure can be put down
    // to the key.
    const auto outcomeWith = [&](const std::wstring& key) {
        return FailureOf({.Url = server.Url(), .CertificateFile = client.WriteCertificate(), .KeyFile = key});
    };

    EXPECT_THROW(HttpGet({.Url = server.Url()}), EHttpError);
    // A key protected by a pass phrase fails here, and so does the unprotected key of another
    // certificate below.
    EXPECT_THAT(outcomeWith(client.WriteKey("pass phrase")), HasSubstr("private key"));
    EXPECT_THAT(outcomeWith(authority.Issue("another").WriteKey()), HasSubstr("private key"));
    // This has to come before the last request, which does reach the handler.
    EXPECT_THAT(server.Requests(), testing::IsEmpty());
    EXPECT_EQ(outcomeWith(client.WriteKey()), "answered 200");
}

} // namespace
} // namespace tovex::test
