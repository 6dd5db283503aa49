#include "platform/tls.h"

#include "platform/code_page.h"
#include "platform/handle.h"

// OpenSSL's headers take back the names that wincrypt.h defines, so they come second.
#include <wincrypt.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>

namespace tovex
{
namespace
{

void CloseStore(HCERTSTORE store)
{
    CertCloseStore(store, 0);
}

using Store = Owned<HCERTSTORE, CloseStore>;

// A user's store also shows the machine's certificates.
Store OpenStore(const wchar_t* name)
{
    return Store(
        CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER | CERT_STORE_READONLY_FLAG, name));
}

bool Holds(const Store& store, PCCERT_CONTEXT certificate)
{
    return store && Owned<PCCERT_CONTEXT, CertFreeCertificateContext>(CertFindCertificateInStore(
                        store.get(), X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, certificate, nullptr));
}

// Windows keeps roots for code signing or mail in the same store, limited by a list of purposes.
bool IsForServers(PCCERT_CONTEXT certificate)
{
    DWORD size = 0;
    if (!CertGetEnhancedKeyUsage(certificate, 0, nullptr, &size))
        return GetLastError() == static_cast<DWORD>(CRYPT_E_NOT_FOUND);

    Bytes buffer(size);
    auto* usage = reinterpret_cast<CERT_ENHKEY_USAGE*>(buffer.data());
    if (!CertGetEnhancedKeyUsage(certificate, 0, usage, &size))
        return false;
    if (usage->cUsageIdentifier == 0) // either every purpose or none
        return GetLastError() == static_cast<DWORD>(CRYPT_E_NOT_FOUND);
    return std::ranges::any_of(std::span(usage->rgpszUsageIdentifier, usage->cUsageIdentifier),
                               [](std::string_view purpose) { return purpose == szOID_PKIX_KP_SERVER_AUTH; });
}

} // namespace

void LoadWindowsTrust(SSL_CTX* context)
{
    const Store roots = OpenStore(L"ROOT");
    if (!roots)
        RaiseLastOSError();
    const Store disallowed = OpenStore(L"Disallowed");

    for (PCCERT_CONTEXT root = nullptr; (root = CertEnumCertificatesInStore(roots.get(), root));)
    {
        if (!IsForServers(root) || Holds(disallowed, root))
            continue;
        const Byte* encoded = root->pbCertEncoded;
        if (const Owned<X509*, X509_free> parsed{d2i_X509(nullptr, &encoded, root->cbCertEncoded)})
            X509_STORE_add_cert(SSL_CTX_get_cert_store(context), parsed.get());
    }
    // A root that OpenSSL cannot read is merely not trusted.
    ERR_clear_error();
}

std::wstring TakeOpenSslError()
{
    const char* reason = ERR_reason_error_string(ERR_peek_error());
    ERR_clear_error();
    return reason ? FromUtf8(reason) : std::wstring();
}

} // namespace tovex
