// The proof that the host knows its device's key, asked for before every command that forms a fiscal document on a
// model that demands it, and the operations that give the device and this user's store a key.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Sends FF65h; the challenge becomes RandomSequence.
int ReadRandomSequence(TFiscalPrinter& printer);
// Sends FF66h with the proof of the last challenge.
int Authorization(TFiscalPrinter& printer, ByteView proof);

// The command alone on a model without authorisation. Otherwise a fresh challenge, its proof, then the command; the
// first failure is the result, and the command is sent only after an accepted proof.
int SendAuth(TFiscalPrinter& printer, ByteView command);

// The proof of a challenge for one command: the challenge, the command's length and the command, padded and
// encrypted under the key with AES-128-CBC; the last block of that is the proof.
Bytes AuthorizationProof(ByteView challenge, ByteView command, ByteView key);

// The key to sign with: AuthKey, or with AuthKeyStorageType other than 0 the stored key, which is read once.
Bytes GetAuthKey(TFiscalPrinter& printer);

// Give the device AuthKey as its key, the first time in the clear and later under the key that it replaces. Only a
// key that the device accepted is stored.
int WriteAuthKey(TFiscalPrinter& printer);
int RewriteAuthKey(TFiscalPrinter& printer);
// Takes the device's key away; the stored key stays.
int ResetAuthKey(TFiscalPrinter& printer);
// Stores AuthKey for this user, and empties it.
int SaveAuthKey(TFiscalPrinter& printer);
// Deletes nothing.
int DeleteAuthKey(TFiscalPrinter& printer);

} // namespace tovex
