// What every user of OpenSSL shares: the certificates that Windows trusts, and the library's error texts.
#pragma once

#include <string>

struct ssl_ctx_st;

namespace tovex
{

// Makes the context trust the roots of the user's and the machine's stores that are valid for servers and not
// disallowed. Whether to verify the peer, and under which name, stays with the caller.
void LoadWindowsTrust(ssl_ctx_st* context);

// The reason of the thread's earliest OpenSSL error, or an empty text. Clears the thread's errors.
std::wstring TakeOpenSslError();

} // namespace tovex
