// AES-128 in CBC mode, as devices and the update service use it. A key or a vector is cut or filled up with zeros to
// 16 bytes, so the default vector is all zeros.
#pragma once

#include "platform/bytes.h"

#include <string>

namespace tovex
{

inline constexpr std::size_t AESBlockSize = 16;

class EAESError : public Exception
{
public:
    using Exception::Exception;
};

// A last partial block is filled up with zeros, and decryption takes neither fill nor padding off.
Bytes AESEncrypt(ByteView data, ByteView key, ByteView vector = {});
Bytes AESDecrypt(ByteView data, ByteView key, ByteView vector = {});

// Under the installation's vector of the key and update service, which is used whole whatever the key's length.
Bytes AESEncrypt_Kalvor(ByteView data, ByteView key);
Bytes AESDecrypt_Kalvor(ByteView data, ByteView key);

Bytes PKCS7Padding(ByteView data);

// A password as it is kept in the registry: hexadecimal text, under the installation's password key.
std::wstring EncryptPass(std::wstring_view password);
std::wstring DecryptPass(std::wstring_view stored);

} // namespace tovex
