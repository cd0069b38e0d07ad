/*
 * Encrypts and decrypts the version messages through one shared helper, which derives the key,
 * runs the cipher and returns as many bytes as it was given.
 */
#include "components/versioncheck/encryption.h"

#include <nettle/arcfour.h>
#include <nettle/md5.h>

#include <cstdint>

namespace {

std::string rc4WithDigestKey(std::string_view data, std::string_view passPhrase) {
    md5_ctx digest;
    md5_init(&digest);
    md5_update(&digest, passPhrase.size(),
               reinterpret_cast<const std::uint8_t*>(passPhrase.data()));
    // The digest gives a key of fixed size whatever the length of the pass phrase.
    std::uint8_t key[MD5_DIGEST_SIZE];
    md5_digest(&digest, sizeof key, key);

    // The local cipher state restarts the key stream on each call; kept between calls, it would
    // put decryption out of step with encryption.
    arcfour_ctx cipher;
    arcfour_set_key(&cipher, sizeof key, key);
    std::string out(data.size(), '\0');
    arcfour_crypt(&cipher, data.size(), reinterpret_cast<std::uint8_t*>(out.data()),
                  reinterpret_cast<const std::uint8_t*>(data.data()));
    return out;
}

} // namespace

std::string CQvdEncryption::Encrypt(std::string_view text, std::string_view passPhrase) const {
    return rc4WithDigestKey(text, passPhrase);
}

std::string CQvdEncryption::Decrypt(std::string_view data, std::string_view passPhrase) const {
    return rc4WithDigestKey(data, passPhrase);
}

bool CQvdEncryption::TestEncryption() const {
    const std::string_view sample = "Test";
    return Decrypt(Encrypt(sample)) == sample;
}
