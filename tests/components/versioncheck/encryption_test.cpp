/*
 * Checks the message encryption against reference texts from a data file and then against itself.
 * Each line of the file holds a pass phrase, a text and the encrypted bytes in hex, separated by
 * tabs; the helpers turn such lines back into raw bytes and text.
 */
#include "components/versioncheck/encryption.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::string fromHex(const std::string& hex) {
    std::string bytes;
    // Takes two digits at a time, so "0aff" gives the bytes 10 and 255; a single digit left at the
    // end is ignored.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string unescaped(std::string text) {
    // Line feeds are written as a backslash and an n in the file, since a real one would end the
    // record.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
        text.replace(at, 2, "\n");
    return text;
}

struct Vector {
    std::string passPhrase;
    std::string text;
    std::string encrypted;
};

// Texts encrypted by an independent implementation (make-rc4-reference.py).
std::vector<Vector> referenceVectors() {
    std::ifstream file(std::string(QV_TEST_DATA_DIR) + "/rc4-reference.txt");
    std::vector<Vector> vectors;
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        Vector v;
        std::string hex;
        std::getline(fields, v.passPhrase, '\t');
        std::getline(fields, v.text, '\t');
        std::getline(fields, hex);
        vectors.push_back({v.passPhrase, unescaped(v.text), fromHex(hex)});
    }
    return vectors;
}

TEST(Encryption, MatchesRc4KeyedWithTheMd5DigestOfThePassPhrase) {
    const std::vector<Vector> vectors = referenceVectors();
    // Without this check an unreadable file would give no vectors and the loop would pass without
    // testing anything.
    ASSERT_EQ(vectors.size(), 3u);
    CQvdEncryption encryption;
    for (const Vector& v : vectors) {
        EXPECT_EQ(encryption.Encrypt(v.text, v.passPhrase), v.encrypted) << v.text;
        EXPECT_EQ(encryption.Decrypt(v.encrypted, v.passPhrase), v.text) << v.text;
    }
}

TEST(Encryption, StartsEveryTextAfreshUnderItsPassPhrase) {
    CQvdEncryption encryption;
    encryption.SetDefaultPassPhrase("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    const std::string once = encryption.Encrypt("QV_VK_03(3\nabc)");
    // Equal results show that the key stream restarts for each text; a stream carried on from the
    // first call would give other bytes.
    EXPECT_EQ(encryption.Encrypt("QV_VK_03(3\nabc)"), once);
    // Naming the default pass phrase explicitly must make no difference.
    EXPECT_EQ(encryption.Encrypt("QV_VK_03(3\nabc)", "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"), once);
    EXPECT_EQ(encryption.Decrypt(once), "QV_VK_03(3\nabc)");
    EXPECT_NE(encryption.Decrypt(once, "another pass phrase"), "QV_VK_03(3\nabc)");
    EXPECT_EQ(encryption.Encrypt(""), "");
    EXPECT_TRUE(encryption.TestEncryption());
}

} // namespace
