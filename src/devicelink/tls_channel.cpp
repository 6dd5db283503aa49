#include "devicelink/tls_channel.h"

#include "platform/code_page.h"
#include "platform/handle.h"
#include "platform/tls.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace tovex
{
namespace
{

constexpr std::size_t ReadChunk = 4096;

void CheckTls(bool succeeded)
{
    if (!succeeded)
        throw Exception(L"TLS: " + TakeOpenSslError());
}

SSL* NewSession()
{
    const Owned<SSL_CTX*, SSL_CTX_free> context(SSL_CTX_new(TLS_client_method()));
    CheckTls(context != nullptr);
    SSL_CTX_set_min_proto_version(context.get(), TLS1_VERSION);
    SSL_CTX_set_max_proto_version(context.get(), TLS1_2_VERSION);
    // OpenSSL speaks the versions of older devices only at level 0. Certificates are still held to level 1.
    SSL_CTX_set_security_level(context.get(), 0);
    X509_VERIFY_PARAM_set_auth_level(SSL_CTX_get0_param(context.get()), 1);
    SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
    LoadWindowsTrust(context.get());
    return SSL_new(context.get());
}

void ExpectHost(SSL* session, const std::string& host)
{
    if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(session), host.c_str()))
        return;
    CheckTls(SSL_set1_host(session, host.c_str()));
    CheckTls(SSL_set_tlsext_host_name(session, host.c_str()));
}

} // namespace

// OpenSSL works on memory and never sees the socket, so it cannot block: all waiting is the socket's, with a time-out.
TlsChannel::TlsChannel(TcpSocket& socket, const std::wstring& host, int timeout)
    : FSocket(socket), FSession(NewSession(), SSL_free)
{
    CheckTls(FSession != nullptr);
    SSL_set_bio(FSession.get(), BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
    ExpectHost(FSession.get(), ToUtf8(host));

    ERR_clear_error();
    for (int result; (result = SSL_connect(FSession.get())) != 1;)
        if (!Pump(result, timeout))
            throw ESocketError(WSAETIMEDOUT);
    Flush();
}

void TlsChannel::Write(ByteView data)
{
    std::size_t written = 0;
    CheckTls(SSL_write_ex(FSession.get(), data.data(), data.size(), &written));
    Flush();
}

Bytes TlsChannel::ReadSome(int timeout)
{
    Bytes data(ReadChunk);
    std::size_t count = 0;
    ERR_clear_error();
    while (!SSL_read_ex(FSession.get(), data.data(), data.size(), &count))
        if (!Pump(0, timeout))
            return {};
    data.resize(count);
    return data;
}

// Feeds a call that has stopped for want of input, and raises for one that has failed. False when no input comes.
bool TlsChannel::Pump(int result, int timeout)
{
    const int state = SSL_get_error(FSession.get(), result);
    if (state == SSL_ERROR_ZERO_RETURN)
        throw ESocketError(WSAEDISCON);
    CheckTls(state == SSL_ERROR_WANT_READ);

    Flush();
    const Bytes input = FSocket.ReadSome(timeout);
    BIO_write(SSL_get_rbio(FSession.get()), input.data(), static_cast<int>(input.size()));
    return !input.empty();
}

void TlsChannel::Flush()
{
    BIO* const output = SSL_get_wbio(FSession.get());
    Bytes data(BIO_ctrl_pending(output));
    BIO_read(output, data.data(), static_cast<int>(data.size()));
    FSocket.Write(data);
}

} // namespace tovex
