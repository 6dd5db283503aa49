// The authorisation key and the challenge that proves it.
#include "support/simulator/authorisation.h"

#include "support/simulator/topics/topics.h"

#include <memory>
#include <utility>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace tovex::sim
{
namespace
{

// Guards commands with a 16-byte AES key. WriteKey installs the key and switches the capability
// on; ResetKey undoes both. From then on a guarded command needs a fresh round: Challenge stores
// random bytes in the device's Handshake, Respond adds the proof, and RequireAuthorisation takes
// both out and compares the proof with its own result.
constexpr std::size_t BlockSize = 16;

struct Handshake
{
    Octets Challenge;
    Octets Proof;
};

enum class Direction
{
    // The values go to OpenSSL as its direction flag, 0 to decrypt and 1 to encrypt, so the order
    // matters.
    Decrypt,
    Encrypt
};

// AES-128 in CBC mode from a zero vector, over whole blocks.
Octets Aes(Direction direction, const Octets& key, OctetView blocks)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    const std::uint8_t zeroVector[BlockSize] = {};
    Octets result(blocks.size(), 0);
    int size = 0;
    // The key's length is tested first because OpenSSL reads 16 bytes from the pointer whatever
    // the vector holds.
    const bool done =
        key.size() == BlockSize &&
        EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), zeroVector,
                          static_cast<int>(direction)) &&
        EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
        EVP_CipherUpdate(context.get(), result.data(), &size, blocks.data(), static_cast<int>(blocks.size()));
    Require(done, Error::NotAuthorised);
    return result;
}

Octets Challenge(Device& device, Request&)
{
    Octets challenge(BlockSize, 0);
    RAND_bytes(challenge.data(), BlockSize);
    // Replaces the whole handshake, so a proof given for an earlier challenge is dropped.
    device.Part<Handshake>() = {challenge, {}};
    return challenge;
}

Octets Respond(Device& device, Request& request)
{
    Handshake& handshake = device.Part<Handshake>();
    Require(!handshake.Challenge.empty(), Error::NotAuthorised);
    // Stored unchecked: the proof covers a command that has not arrived yet.
    handshake.Proof = request.Rest();
    return {};
}

// The first key comes in the clear, a later one under the key that it replaces; the UIN follows either.
Octets WriteKey(Device& device, Request& request)
{
    const OctetView sent = request.Rest();
    const Octets plain = device.AuthKey.empty() ? Octets(sent) : Aes(Direction::Decrypt, device.AuthKey, sent);
    // Bytes 0-15 are the new key and 16-23 the UIN. Decrypting with the wrong old key garbles the
    // UIN, so the comparison fails before the key is touched.
    const std::uint64_t uin = ToNumber(OctetView(plain).subspan(BlockSize, 8));
    Require(std::to_string(uin) == device.Tables.Text(MonitoringTable, 1, UinField), Error::NotAuthorised);
    device.AuthKey = OctetView(plain).first(BlockSize);
    device.Model = device.Model.With(Capability::Authorisation);
    return {};
}

Octets ResetKey(Device& device, Request&)
{
    device.AuthKey.clear();
    device.Model = device.Model.Without(Capability::Authorisation);
    return {};
}

constexpr Command Commands[] = {
    {0xFEE8, Access::Open, 4, Needs::Storage, ResetKey},
    {0xFEE9, Access::Open, 2 * BlockSize, Needs::Storage, WriteKey},
    {0xFF65, Access::Cashier, 0, Needs::Storage, Challenge},
    {0xFF66, Access::Cashier, BlockSize, Needs::Storage, Respond},
};

} // namespace

void RequireAuthorisation(Device& device, OctetView command)
{
    if (!device.Model.Has(Capability::Authorisation))
        return;
    // Taken out before the comparison, so a failed attempt uses up the challenge too.
    const Handshake handshake = std::exchange(device.Part<Handshake>(), {});
    Octets message = Octets(handshake.Challenge).U8(command.size()).Add(command);
    // Padding is 1 to 16 bytes: a 10-byte command gives 16 + 1 + 10 = 27 bytes, so 5 bytes of
    // value 5 are added.
    const std::size_t padding = BlockSize - message.size() % BlockSize;
    message.insert(message.end(), padding, static_cast<std::uint8_t>(padding));
    const Octets encrypted = Aes(Direction::Encrypt, device.AuthKey, message);
    // The last CBC block depends on all the blocks before it. Without a response the proof is
    // empty and cannot match.
    Require(handshake.Proof == Octets(OctetView(encrypted).last(BlockSize)), Error::NotAuthorised);
}

Topic AuthorisationCommands()
{
    return Commands;
}

} // namespace tovex::sim
