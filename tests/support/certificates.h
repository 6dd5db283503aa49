// A certificate authority and its certificates, made at test time.
#pragma once

#include <memory>
#include <string>

struct evp_pkey_st;
struct ssl_ctx_st;
struct x509_st;

namespace tovex::test
{

// A certificate with its private key.
struct Credentials
{
    std::shared_ptr<x509_st> Certificate;
    std::shared_ptr<evp_pkey_st> Key;

    // Makes them the identity of a TLS server or client.
    void UseIn(ssl_ctx_st* context) const;

    // These write a new PEM file into the test's scratch folder and return its path.
    std::wstring WriteCertificate() const;
    std::wstring WriteKey(const std::string& passPhrase = {}) const;
};

class CertificateAuthority
{
public:
    CertificateAuthority();

    // Serves a server or a client. The name is a host name or an IPv4 address; negative days give an expired one.
    Credentials Issue(const std::string& name = "127.0.0.1", int daysLeft = 2) const;

    // Adds the authority to a store of the user, which lies in the test's private registry. A purpose is an
    // object identifier to which Windows then limits the authority.
    void Trust() const { AddToStore(L"ROOT"); }
    void AddToStore(const wchar_t* storeName, const char* purpose = nullptr) const;

    const Credentials& Root() const { return FRoot; }

private:
    Credentials FRoot;
};

} // namespace tovex::test
