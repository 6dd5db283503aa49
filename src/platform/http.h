// The HTTP and HTTPS client. Each request has a connection and cookies of its own, uses no proxy, and follows
// redirects, though never from HTTPS to HTTP. A server's certificate and name are verified against Windows' stores.
#pragma once

#include "platform/bytes.h"

#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tovex
{

struct HttpHeader
{
    std::wstring Name;
    std::wstring Value;
};

struct HttpRequest
{
    std::wstring Url; // blanks and letters beyond ASCII are percent-encoded on the way
    std::vector<HttpHeader> Headers;

    // PEM files, presented when the server asks for them. A key under a pass phrase is an error.
    std::wstring CertificateFile;
    std::wstring KeyFile;

    int ConnectTimeoutMs = 15'000;
    int TimeoutMs = 60'000;               // for the whole request
    std::size_t MaxAnswerSize = 64 << 20; // headers included
    std::stop_token Stop;
};

struct HttpResponse
{
    int StatusCode = 0;      // 404
    std::wstring StatusText; // "Not Found"
    std::wstring StatusLine; // "HTTP/1.1 404 Not Found"
    Bytes Body;

    bool Succeeded() const { return StatusCode >= 200 && StatusCode <= 299; }
    // The body read as UTF-8.
    std::wstring Text() const;
};

// A request that brought no whole answer: no connection, a refused certificate, a time-out, a cancellation.
class EHttpError : public Exception
{
public:
    using Exception::Exception;
};

// These return an answer whatever its status.
HttpResponse HttpGet(const HttpRequest& request);
HttpResponse HttpPost(const HttpRequest& request, ByteView body);

} // namespace tovex
