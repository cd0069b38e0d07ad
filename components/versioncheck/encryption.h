// The cipher of the version messages: RC4 keyed with the 16-byte MD5 digest of a pass
// phrase, started afresh for every text, so the same text under the same pass phrase always
// gives the same bytes. Encrypting and decrypting are the same operation; decrypting with a
// wrong pass phrase yields meaningless bytes, never an error.
#pragma once

#include <string>
#include <string_view>

class CQvdEncryption {
public:
    // The pass phrase of the calls that name none.
    void SetDefaultPassPhrase(std::string passPhrase) {
        defaultPassPhrase_ = std::move(passPhrase);
    }

    std::string Encrypt(std::string_view text) const { return Encrypt(text, defaultPassPhrase_); }
    std::string Encrypt(std::string_view text, std::string_view passPhrase) const;
    std::string Decrypt(std::string_view data) const { return Decrypt(data, defaultPassPhrase_); }
    std::string Decrypt(std::string_view data, std::string_view passPhrase) const;

    // True when the sample text "Test" survives encryption and decryption under the
    // default pass phrase.
    bool TestEncryption() const;

private:
    std::string defaultPassPhrase_;
};
