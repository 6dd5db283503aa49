// This user's store of the device authorisation key: one file, the key encrypted under the installation's file key
// and nothing beside it.
#pragma once

#include "platform/bytes.h"

#include <string>

namespace tovex
{

std::wstring GetAuthKeyFileName();

// Replaces the stored key, making the folder when it is missing. A file that cannot be written raises EOSError and
// leaves the earlier one as it was.
void SaveAuthKey(ByteView key);

// Empty when no key is stored. A key shorter than a block comes back filled up with zeros.
Bytes ReadAuthKey();

} // namespace tovex
