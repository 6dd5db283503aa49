// The fixed keys of an installation. Each has a default, and is replaced by a binary value of its name under
// HKEY_LOCAL_MACHINE\SOFTWARE\Zenmar\Tovex\Keys. What was stored or sent under one key cannot be read under another.
#pragma once

#include "platform/bytes.h"

namespace tovex
{

enum class InstallationKey
{
    PasswordKey,         // protects the passwords that are kept in the registry
    AuthKeyFileKey,      // protects the stored key of device authorisation
    AuthKeyResetCode,    // the four bytes with which a device lets that key be reset
    UpdateServiceKey,    // the client key of the key and update service
    UpdateServiceVector, // the initialisation vector of that service's packets
};

Bytes GetInstallationKey(InstallationKey key);

} // namespace tovex
