// A fake HTTP or HTTPS server on a free port of 127.0.0.1. Its texts are UTF-8, as on the wire.
#pragma once

#include "support/certificates.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tovex::test
{

struct ServedRequest
{
    std::string Method;
    std::string Target; // as sent, with the query
    std::string Path;   // decoded, without the query
    std::map<std::string, std::string> Headers;
    std::string Body;
};

struct HttpAnswer
{
    enum class Fault
    {
        None,
        Stall, // no answer for as long as the server lives
        Cut,   // the connection ends after half of the body
    };

    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";
    std::map<std::string, std::string> Headers;
    Fault Failure = Fault::None;
};

struct ServerTls
{
    Credentials Identity;
    std::optional<CertificateAuthority> ClientAuthority; // when set, a client must show one of its certificates
};

class HttpServer
{
public:
    // Called for GET and POST on the server's threads, one request at a time.
    using Handler = std::function<HttpAnswer(const ServedRequest&)>;

    explicit HttpServer(Handler handler, const std::optional<ServerTls>& tls = {});
    ~HttpServer();

    // Such as "https://127.0.0.1:49152" followed by the path.
    std::wstring Url(std::wstring_view path = L"/") const;
    std::vector<ServedRequest> Requests() const;

private:
    struct State;

    std::unique_ptr<State> FState;
};

} // namespace tovex::test
