#include "support/http_server.h"

#include "platform/format.h"

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace tovex::test
{
namespace
{

constexpr int WorkerCount = 4;
// The library's five seconds are too few for a loaded machine.
constexpr int IoTimeoutSeconds = 60;

std::unique_ptr<httplib::Server> MakeServer(const std::optional<ServerTls>& tls)
{
    if (!tls)
        return std::make_unique<httplib::Server>();
    return std::make_unique<httplib::SSLServer>([&](SSL_CTX& context) {
        tls->Identity.UseIn(&context);
        if (tls->ClientAuthority)
        {
            X509_STORE_add_cert(SSL_CTX_get_cert_store(&context), tls->ClientAuthority->Root().Certificate.get());
            SSL_CTX_set_verify(&context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        }
        return true;
    });
}

void SendHalf(const HttpAnswer& answer, httplib::Response& response)
{
    response.set_content_provider(answer.Body.size(), answer.ContentType,
                                  [body = answer.Body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size() / 2);
                                      return false;
                                  });
}

} // namespace

struct HttpServer::State
{
    HttpAnswer Answer(const httplib::Request& request)
    {
        const std::scoped_lock lock(Mutex);
        Requests.push_back({request.method,
                            request.target,
                            request.path,
                            {request.headers.begin(), request.headers.end()},
                            request.body});
        return Handle(Requests.back());
    }

    void Serve(const httplib::Request& request, httplib::Response& response)
    {
        const HttpAnswer answer = Answer(request);
        if (answer.Failure == HttpAnswer::Fault::Stall)
            Ending.wait(false);

        response.status = answer.Status;
        response.headers.insert(answer.Headers.begin(), answer.Headers.end());
        if (answer.Failure == HttpAnswer::Fault::Cut)
            SendHalf(answer, response);
        else
            response.set_content(answer.Body, answer.ContentType);
    }

    Handler Handle;
    std::wstring Origin;
    std::recursive_mutex Mutex; // a handler may ask for the requests so far
    std::vector<ServedRequest> Requests;
    std::atomic<bool> Ending = false;
    std::unique_ptr<httplib::Server> Server;
    std::jthread Listener;
};

HttpServer::HttpServer(Handler handler, const std::optional<ServerTls>& tls) : FState(std::make_unique<State>())
{
    FState->Handle = std::move(handler);
    FState->Server = MakeServer(tls);

    httplib::Server& server = *FState->Server;
    const auto serve = std::bind_front(&State::Serve, FState.get());
    server.Get(".*", serve).Post(".*", serve);
    server.set_tcp_nodelay(true).set_keep_alive_max_count(1).set_keep_alive_timeout(IoTimeoutSeconds);
    server.set_read_timeout(IoTimeoutSeconds).set_write_timeout(IoTimeoutSeconds);
    server.new_task_queue = [] { return new httplib::ThreadPool(WorkerCount); };

    const int port = server.bind_to_any_port("127.0.0.1");
    if (port < 0)
        throw Exception(L"Cannot start the fake HTTP server");
    FState->Origin = Format(L"%s://127.0.0.1:%d", tls ? L"https" : L"http", port);
    FState->Listener = std::jthread([&server] { server.listen_after_bind(); });
    // Until it runs, the server would miss a request to stop.
    while (!server.is_running())
        std::this_thread::yield();
}

HttpServer::~HttpServer()
{
    FState->Ending = true;
    FState->Ending.notify_all();
    FState->Server->stop();
}

std::wstring HttpServer::Url(std::wstring_view path) const
{
    return FState->Origin + std::wstring(path);
}

std::vector<ServedRequest> HttpServer::Requests() const
{
    const std::scoped_lock lock(FState->Mutex);
    return FState->Requests;
}

} // namespace tovex::test
