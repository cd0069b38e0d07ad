# Writes rc4-reference.txt: texts encrypted with RC4 keyed by the 16-byte MD5 digest of a
# pass phrase, computed here independently of the library. Run once with python3 from this
# folder; the output is committed as a fixture. Each line: pass phrase, plain text and the
# encrypted bytes in hexadecimal, separated by tabs.
import hashlib


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    i = j = 0
    out = bytearray()
    for byte in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


cases = [
    ("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", "Test"),
    ("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0",
     "QV_VK_03(55\n{A1B2C3D4-0000-4000-8000-000000000001}\nQuarvel\n1.5.0.3\n)"),
    ("", "an empty pass phrase still keys the cipher"),
]
with open("rc4-reference.txt", "w") as out:
    for phrase, text in cases:
        key = hashlib.md5(phrase.encode()).digest()
        out.write("%s\t%s\t%s\n" % (phrase, text.replace("\n", "\\n"),
                                    rc4(key, text.encode()).hex()))
