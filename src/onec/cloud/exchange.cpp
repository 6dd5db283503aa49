/*
 * Posts a signed JSON document to the service and then polls for its result. Send signs the very
 * bytes it posts and keeps the answer in FAnswer. Accepted judges that answer, while WaitForResult
 * overwrites it with each status query, so Accepted has to be asked between the two. FUrl is both
 * the address for posting and the stem of the status address.
 */
#include "onec/cloud/exchange.h"

#include "onec/cloud/signature.h"
#include "platform/clock.h"
#include "platform/code_page.h"

#include <algorithm>
#include <climits>

namespace tovex
{
namespace
{

constexpr int ResultReady = 200;
constexpr int DocumentCreated = 201;
constexpr int StillProcessing = 202;

constexpr const wchar_t* UserAgent =
    L"Mozilla/5.0 (Windows; U; Windows NT 5.1; ru; rv:1.9.0.10) Gecko/2009042316 Firefox/3.0.10";

void SleepSeconds(int seconds)
{
    constexpr int MillisecondsPerSecond = 1000;
    // The bounds keep the product within a 32-bit int: the cap is 2147483 s, or 2147483000 ms. A
    // negative setting becomes no wait.
    SleepFor(std::clamp(seconds, 0, INT_MAX / MillisecondsPerSecond) * MillisecondsPerSecond);
}

} // namespace

// The settings are held by reference and must outlive this object. A server given as "host" or as
// "host/" yields the same "host/documents/".
CloudExchange::CloudExchange(const CloudSettings& settings, TLogger logger, std::wstring_view path)
    : FSettings(settings), FLogger(logger),
      FUrl(Format(settings.Server.ends_with(L'/') ? L"%s%s" : L"%s/%s", settings.Server, path))
{
}

void CloudExchange::Send(std::wstring_view document)
{
    FLogger.Debug(L"OD Send: %s", FUrl);
    FLogger.Debug(L"OD Send -> %s", document);
    const Bytes body = Encode(document, Encoding::Utf8);
    HttpRequest request = RequestTo(FUrl);
    request.Headers.push_back({L"X-Signature", SHASign(FSettings.SignKeyFileName, body)});
    FAnswer = HttpPost(request, body);

    if (FAnswer.Succeeded())
    {
        FLogger.Debug(L"OD Send <- %s", FAnswer.Text());
        FLogger.Debug(L"OD Send <- %s", FAnswer.StatusLine);
    }
    else
    {
        FLogger.Error(L"OD Send <- %s", FAnswer.StatusLine);
        FLogger.Error(L"OD Send <- %s", FAnswer.Text());
    }
}

bool CloudExchange::Accepted() const
{
    return FAnswer.StatusCode == DocumentCreated;
}

// A count of 3 with 202 each time means three queries, each followed by a wait, then false. A
// count of 0 asks nothing. Another status ends the polling at once, and 200 alone is success.
bool CloudExchange::WaitForResult(std::wstring_view id)
{
    for (int attempt = 0; attempt < FSettings.RetryCount; ++attempt)
    {
        ReadDocumentStatus(id);
        if (FAnswer.StatusCode != StillProcessing)
            return FAnswer.StatusCode == ResultReady;
        FLogger.Debug(L"Wait %ds", FSettings.RetryTimeout);
        SleepSeconds(FSettings.RetryTimeout);
    }
    return false;
}

HttpRequest CloudExchange::RequestTo(std::wstring url) const
{
    return {
        .Url = std::move(url),
        .Headers = {{L"User-Agent", UserAgent},
                    {L"Content-Type", L"application/json; charset=utf-8"},
                    {L"Accept", L"application/json"},
                    {L"Accept-Charset", L"utf-8"}},
        .CertificateFile = FSettings.CertFileName,
        .KeyFile = FSettings.KeyFileName,
        .TimeoutMs = FSettings.RequestTimeoutMs,
    };
}

void CloudExchange::ReadDocumentStatus(std::wstring_view id)
{
    // The INN follows FUrl without a separator, so the path given to the constructor has to end in
    // a slash.
    const std::wstring url = Format(L"%s%s/status/%s", FUrl, FSettings.Inn, id);
    FLogger.Debug(L"OD Read doc status: %s", url);
    FAnswer = HttpGet(RequestTo(url));

    if (FAnswer.Succeeded())
    {
        FLogger.Debug(L"OD Read doc status <- %s", FAnswer.StatusLine);
        FLogger.Debug(L"OD Read doc status <- %s", FAnswer.Text());
    }
    else
        FLogger.Error(L"OD Read doc status <- %s, %s", FAnswer.StatusLine, FAnswer.Text());
}

} // namespace tovex
