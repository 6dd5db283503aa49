// The signature by which the cloud service knows that a document is the merchant's.
#pragma once

#include "platform/bytes.h"

#include <string>

namespace tovex
{

// Signs the SHA-256 digest of the data with the private key of a PEM file, and returns the signature in Base64.
// A key under a pass phrase is an error, never a prompt.
std::wstring SHASign(const std::wstring& keyFileName, ByteView data);

} // namespace tovex
