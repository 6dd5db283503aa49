// How a merchant reaches the cloud service, which fiscalises documents on cash registers of its own.
#pragma once

#include <string>

namespace tovex
{

struct CloudSettings
{
    std::wstring Server;       // the base address, with or without a final "/"
    std::wstring CertFileName; // the client certificate of the TLS handshake, and its key
    std::wstring KeyFileName;
    std::wstring SignKeyFileName; // the key that signs every document
    std::wstring KeyName;         // by which the service knows that key
    std::wstring Inn;
    std::wstring Group;   // of the merchant's cash registers
    int RetryCount = 0;   // how often a result is asked for
    int RetryTimeout = 0; // seconds between two such queries
    // Of each request, so that a service that stalls cannot hold the till for longer.
    int RequestTimeoutMs = 60'000;
};

// What the documents of interface 3.x say of the service's cash register.
struct CloudRegister
{
    int FFDVersion = 0; // as a device numbers them: 2 is FFD 1.05 and 4 is FFD 1.2
    bool IsAutomatic = false;
    bool DeliveryRetail = false;
};

} // namespace tovex
