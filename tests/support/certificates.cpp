/*
 * Builds X.509 certificates for TLS tests with OpenSSL. A certificate starts unsigned with a fresh
 * P-256 key, then gets its extensions, and is signed last, because the signature covers everything
 * set before it. The authority signs itself and then, with the same key, what it issues. The
 * results go into an SSL context, into PEM files or into a Windows certificate store.
 */
#include "support/certificates.h"

#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/handle.h"
#include "platform/tls.h"
#include "support/sandbox.h"

#include <wincrypt.h>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <atomic>

namespace tovex::test
{
namespace
{

constexpr long SecondsPerDay = 24 * 60 * 60;

void Check(bool succeeded)
{
    if (!succeeded)
        throw Exception(L"Cannot make a test certificate: " + TakeOpenSslError());
}

// One counter feeds serial numbers, authority names and file names, so none of them repeats within
// the process, even across threads.
int NextNumber()
{
    static std::atomic<int> last;
    return ++last;
}

Credentials MakeUnsigned(const std::string& name, int daysLeft)
{
    // Both free functions accept null, so a failed allocation can wait for the Check below.
    Credentials made{{X509_new(), X509_free}, {EVP_EC_gen("P-256"), EVP_PKEY_free}};
    X509* certificate = made.Certificate.get();
    Check(certificate && made.Key);
    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), NextNumber());
    // The period starts a year back, so that negative days still leave its end after its start: -1
    // gives a certificate that ran out yesterday. A long has 32 bits on Windows, enough for 24855
    // days.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -365 * SecondsPerDay);
    X509_gmtime_adj(X509_getm_notAfter(certificate), daysLeft * SecondsPerDay);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_UTF8, AsBytes(name).data(),
                               name.size(), -1, 0);
    Check(X509_set_pubkey(certificate, made.Key.get()));
    return made;
}

void AddExtension(const Credentials& subject, int id, const std::string& value)
{
    // Without a context, only values that do not refer to the issuer or subject certificate can be
    // made. The certificate takes a copy, so this one is still freed here.
    const Owned<X509_EXTENSION*, X509_EXTENSION_free> extension(
        X509V3_EXT_conf_nid(nullptr, nullptr, id, value.c_str()));
    Check(extension && X509_add_ext(subject.Certificate.get(), extension.get(), -1));
}

void Sign(const Credentials& subject, const Credentials& issuer)
{
    // The issuer's name is part of what is signed, so it has to be set first.
    Check(X509_set_issuer_name(subject.Certificate.get(), X509_get_subject_name(issuer.Certificate.get())));
    Check(X509_sign(subject.Certificate.get(), issuer.Key.get(), EVP_sha256()));
}

std::wstring WritePem(const auto& write)
{
    const std::wstring path = ScratchPath(Format(L"сертификат %d.pem", NextNumber()));
    const Owned<BIO*, BIO_free> file(BIO_new_file(ToUtf8(path).c_str(), "wb"));
    Check(file && write(file.get()));
    return path;
}

} // namespace

void Credentials::UseIn(SSL_CTX* context) const
{
    // The certificate goes first, because OpenSSL then compares the key with it and refuses one
    // that does not match. The context holds its own references to both.
    Check(SSL_CTX_use_certificate(context, Certificate.get()) && SSL_CTX_use_PrivateKey(context, Key.get()));
}

std::wstring Credentials::WriteCertificate() const
{
    return WritePem([&](BIO* file) { return PEM_write_bio_X509(file, Certificate.get()); });
}

std::wstring Credentials::WriteKey(const std::string& passPhrase) const
{
    // Without a cipher OpenSSL writes the key in the clear and ignores the pass phrase arguments.
    const EVP_CIPHER* cipher = passPhrase.empty() ? nullptr : EVP_aes_128_cbc();
    return WritePem([&](BIO* file) {
        return PEM_write_bio_PrivateKey(file, Key.get(), cipher, AsBytes(passPhrase).data(), passPhrase.size(), nullptr,
                                        nullptr);
    });
}

// The name takes its number before the serial number does: the first authority of a process is
// "Test authority 1" with serial number 2.
CertificateAuthority::CertificateAuthority() : FRoot(MakeUnsigned("Test authority " + std::to_string(NextNumber()), 2))
{
    AddExtension(FRoot, NID_basic_constraints, "critical,CA:TRUE");
    Sign(FRoot, FRoot);
}

Credentials CertificateAuthority::Issue(const std::string& name, int daysLeft) const
{
    const Credentials issued = MakeUnsigned(name, daysLeft);
    const bool isAddress = name.find_first_not_of("0123456789.") == name.npos;
    AddExtension(issued, NID_subject_alt_name, (isAddress ? "IP:" : "DNS:") + name);
    Sign(issued, FRoot);
    return issued;
}

void CertificateAuthority::AddToStore(const wchar_t* storeName, const char* purpose) const
{
    // The first call only measures. The second writes and moves the pointer it is given past the
    // end, hence the separate variable.
    Bytes encoded(i2d_X509(FRoot.Certificate.get(), nullptr));
    Byte* end = encoded.data();
    i2d_X509(FRoot.Certificate.get(), &end);

    const Owned<PCCERT_CONTEXT, CertFreeCertificateContext> certificate(
        CertCreateCertificateContext(X509_ASN_ENCODING, encoded.data(), encoded.size()));
    // The purpose is a property of the context and is copied with it, so it must be set before the
    // certificate goes into the store.
    if (!certificate || (purpose && !CertAddEnhancedKeyUsageIdentifier(certificate.get(), purpose)))
        RaiseLastOSError();

    const HCERTSTORE store =
        CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, storeName);
    if (!store || !CertAddCertificateContextToStore(store, certificate.get(), CERT_STORE_ADD_ALWAYS, nullptr))
        RaiseLastOSError();
    CertCloseStore(store, 0);
}

} // namespace tovex::test
