#include "platform/http.h"

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/handle.h"
#include "platform/text.h"
#include "platform/tls.h"

#include <curl/curl.h>

#include <algorithm>

namespace tovex
{
namespace
{

constexpr long MaxRedirects = 15;
constexpr int PollIntervalMs = 1000;

void Check(CURLcode result)
{
    if (result != CURLE_OK)
        throw EHttpError(FromUtf8(curl_easy_strerror(result)));
}

void Check(CURLMcode result)
{
    if (result != CURLM_OK)
        throw EHttpError(FromUtf8(curl_multi_strerror(result)));
}

void Check(CURLUcode result)
{
    if (result != CURLUE_OK)
        throw EHttpError(L"Invalid address: " + FromUtf8(curl_url_strerror(result)));
}

// One request and its answer.
class Transfer
{
public:
    explicit Transfer(const HttpRequest& request) : FRequest(request)
    {
        static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
        Check(started);
        FUrl.reset(curl_url());
        FMulti.reset(curl_multi_init());
        FEasy.reset(curl_easy_init());
        if (!FUrl || !FMulti || !FEasy)
            Check(CURLE_OUT_OF_MEMORY);

        SetAddress();
        SetHeaders();
        SetSecurity();
        SetAnswerHandling();
    }

    void SetBody(ByteView body)
    {
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // Given no pointer, libcurl would read the body from standard input.
        Set(CURLOPT_POSTFIELDS, body.empty() ? "" : AsChars(body).data());
    }

    HttpResponse Perform()
    {
        const CURLcode result = RunToEnd();
        if (FCallbackError)
            std::rethrow_exception(FCallbackError);
        if (result != CURLE_OK && FErrorText[0] != '\0')
            throw EHttpError(FromUtf8(FErrorText));
        Check(result);

        long code = 0;
        Check(curl_easy_getinfo(FEasy.get(), CURLINFO_RESPONSE_CODE, &code));
        FResponse.StatusCode = code;
        return std::move(FResponse);
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value)
    {
        Check(curl_easy_setopt(FEasy.get(), option, value));
    }

    void SetAddress()
    {
        const std::string url = ToUtf8(FRequest.Url);
        Check(curl_url_set(FUrl.get(), CURLUPART_URL, url.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE));
        Set(CURLOPT_CURLU, FUrl.get());
        Set(CURLOPT_PROXY, "");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MaxRedirects);
        Set(CURLOPT_REDIR_PROTOCOLS_STR, LowerCase(FRequest.Url).starts_with(L"https:") ? "https" : "http,https");
        Set(CURLOPT_COOKIEFILE, ""); // cookies in memory only
    }

    void SetHeaders()
    {
        AddHeader(L"Expect:"); // or a long body waits a second for "100 Continue"
        for (const auto& [name, value] : FRequest.Headers)
            AddHeader(name + L": " + value);
        Set(CURLOPT_HTTPHEADER, FHeaders.get());
    }

    void AddHeader(std::wstring_view line)
    {
        if (line.find_first_of(LineEnd) != line.npos)
            throw EHttpError(L"A request header holds a line end");
        curl_slist* list = curl_slist_append(FHeaders.get(), ToUtf8(line).c_str());
        if (!list)
            Check(CURLE_OUT_OF_MEMORY);
        if (!FHeaders)
            FHeaders.reset(list);
    }

    void SetSecurity()
    {
        Set(CURLOPT_SSL_CTX_FUNCTION, &OnTlsContext);
        Set(CURLOPT_SSL_CTX_DATA, this);
        Set(CURLOPT_KEYPASSWD, "");
        SetFileContents(CURLOPT_SSLCERT_BLOB, FRequest.CertificateFile);
        SetFileContents(CURLOPT_SSLKEY_BLOB, FRequest.KeyFile);
    }

    void SetFileContents(CURLoption option, const std::wstring& fileName)
    {
        if (fileName.empty())
            return;
        Bytes contents = ReadFileData(fileName);
        curl_blob blob{contents.data(), contents.size(), CURL_BLOB_COPY};
        Set(option, &blob);
    }

    void SetAnswerHandling()
    {
        // To libcurl, zero means no limit.
        Set(CURLOPT_CONNECTTIMEOUT_MS, std::max<long>(FRequest.ConnectTimeoutMs, 1));
        Set(CURLOPT_TIMEOUT_MS, std::max<long>(FRequest.TimeoutMs, 1));
        Set(CURLOPT_ERRORBUFFER, FErrorText);
        Set(CURLOPT_HEADERFUNCTION, &OnData<&Transfer::TakeHeader>);
        Set(CURLOPT_HEADERDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &OnData<&Transfer::TakeBody>);
        Set(CURLOPT_WRITEDATA, this);
    }

    CURLcode RunToEnd()
    {
        const std::stop_callback wakeUp(FRequest.Stop, [this] { curl_multi_wakeup(FMulti.get()); });
        Check(curl_multi_add_handle(FMulti.get(), FEasy.get()));
        while (!FRequest.Stop.stop_requested())
        {
            int count = 0;
            Check(curl_multi_perform(FMulti.get(), &count));
            if (const CURLMsg* done = curl_multi_info_read(FMulti.get(), &count))
                return done->data.result;
            Check(curl_multi_poll(FMulti.get(), nullptr, 0, PollIntervalMs, nullptr));
        }
        throw EHttpError(L"The request was cancelled");
    }

    // Of the status lines of a chain of redirects, the last one stays.
    void TakeHeader(std::string_view line)
    {
        if (!line.starts_with("HTTP/"))
            return;
        FResponse.StatusLine = Trim(FromUtf8(line));
        const std::size_t afterCode = FResponse.StatusLine.find(L' ', FResponse.StatusLine.find(L' ') + 1);
        FResponse.StatusText = Trim(SubText(FResponse.StatusLine, afterCode));
    }

    void TakeBody(std::string_view part) { Append(FResponse.Body, AsBytes(part)); }

    // An exception must not pass through libcurl; it is kept for Perform.
    bool Guard(const auto& action) noexcept
    {
        try
        {
            action();
            return true;
        }
        catch (...)
        {
            FCallbackError = std::current_exception();
            return false;
        }
    }

    template <void (Transfer::*Take)(std::string_view)>
    static std::size_t OnData(char* data, std::size_t, std::size_t size, void* transfer)
    {
        auto& self = *static_cast<Transfer*>(transfer);
        const bool taken = self.Guard([&] {
            self.CountReceived(size);
            (self.*Take)({data, size});
        });
        return taken ? size : CURL_WRITEFUNC_ERROR;
    }

    void CountReceived(std::size_t size)
    {
        FReceived += size;
        if (FReceived > FRequest.MaxAnswerSize)
            throw EHttpError(Format(L"The answer is longer than %d bytes", FRequest.MaxAnswerSize));
    }

    static CURLcode OnTlsContext(CURL*, void* context, void* transfer)
    {
        const auto load = [&] { LoadWindowsTrust(static_cast<ssl_ctx_st*>(context)); };
        return static_cast<Transfer*>(transfer)->Guard(load) ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
    }

    const HttpRequest& FRequest;
    HttpResponse FResponse;
    std::size_t FReceived = 0;
    std::exception_ptr FCallbackError;
    char FErrorText[CURL_ERROR_SIZE] = {};
    Owned<CURLU*, curl_url_cleanup> FUrl;
    Owned<curl_slist*, curl_slist_free_all> FHeaders;
    Owned<CURLM*, curl_multi_cleanup> FMulti;
    Owned<CURL*, curl_easy_cleanup> FEasy; // last, so that it goes before all that it refers to
};

} // namespace

std::wstring HttpResponse::Text() const
{
    return Decode(Body, Encoding::Utf8);
}

HttpResponse HttpGet(const HttpRequest& request)
{
    return Transfer(request).Perform();
}

HttpResponse HttpPost(const HttpRequest& request, ByteView body)
{
    Transfer transfer(request);
    transfer.SetBody(body);
    return transfer.Perform();
}

} // namespace tovex
