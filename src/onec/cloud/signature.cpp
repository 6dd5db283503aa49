/*
 * Signs bytes through OpenSSL's EVP interface, whose calls have to run as init, update, final. The
 * key file is read anew for each signature. Failures raise, and the owning handles free the key,
 * file and context on that path too.
 */
#include "onec/cloud/signature.h"

#include "platform/base64.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/handle.h"
#include "platform/scope.h"

#include <openssl/err.h>
#include <openssl/pem.h>

namespace tovex
{
namespace
{

using Key = Owned<EVP_PKEY*, EVP_PKEY_free>;

// Without a callback OpenSSL would ask on the console.
int RefusePassPhrase(char*, int, int, void*)
{
    return -1;
}

Key ReadKeyFile(const std::wstring& fileName)
{
    const Owned<BIO*, BIO_free> file(BIO_new_file(ToUtf8(fileName).c_str(), "rb"));
    // A file that cannot be opened, holds no usable key or needs a pass phrase gives a null key,
    // and so the same error.
    Key key(file ? PEM_read_bio_PrivateKey(file.get(), nullptr, RefusePassPhrase, nullptr) : nullptr);
    if (!key)
        throw Exception(L"Unable to read private key");
    return key;
}

void Check(std::wstring_view step, int result)
{
    // OpenSSL reports success here as 1; both zero and negative results are failures.
    if (result != 1)
        throw Exception(Format(L"%s failed: %d", step, result));
}

} // namespace

std::wstring SHASign(const std::wstring& keyFileName, ByteView data)
{
    // Errors left in the thread's queue would be blamed on its next TLS connection.
    const ScopeExit clearErrors([] { ERR_clear_error(); });

    const Key key = ReadKeyFile(keyFileName);
    const Owned<EVP_MD_CTX*, EVP_MD_CTX_free> context(EVP_MD_CTX_new());
    if (!context)
        throw Exception(L"OpenSSL CTX create error");
    Check(L"EVP_DigestSignInit", EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()));
    Check(L"EVP_DigestSignUpdate", EVP_DigestSignUpdate(context.get(), data.data(), data.size()));

    // The first final call, without a buffer, yields the largest possible size. The second sets
    // the real one, which can be smaller for some key types, hence the slice.
    std::size_t size = 0;
    Check(L"EVP_DigestFinal", EVP_DigestSignFinal(context.get(), nullptr, &size));
    Bytes signature(size);
    Check(L"EVP_DigestFinal", EVP_DigestSignFinal(context.get(), signature.data(), &size));
    return EncodeBase64(Slice(signature, 0, size));
}

} // namespace tovex
