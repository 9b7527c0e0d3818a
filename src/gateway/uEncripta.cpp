/*
 * Enciphers and deciphers short texts as Base64 of Blowfish in CFB mode with 8-bit feedback. Both
 * directions share cfb8. Its key is the SHA-256 of the passphrase's Windows-1252 bytes, and its
 * initial vector is the all-zero block enciphered once with that key, so no vector travels with
 * the text. Texts move between QString and bytes through Windows-1252 at every step.
 */
#include "uEncripta.h"

#include "CodePage.h"

#include <botan/base64.h>
#include <botan/block_cipher.h>
#include <botan/cipher_mode.h>
#include <botan/hash.h>

#include <array>

namespace {

// Only whole groups of four are read; "=" shortens the last group. A character outside the
// alphabet counts as zero rather than failing.
std::vector<uint8_t> decodeBase64(const QByteArray& text)
{
    // Maps one Base64 character to its six-bit value; "=" and any stray character give zero.
    const auto value = [](char c) -> uint32_t {
        if (c >= 'A' && c <= 'Z')
            return static_cast<uint32_t>(c - 'A');
        if (c >= 'a' && c <= 'z')
            return static_cast<uint32_t>(c - 'a' + 26);
        if (c >= '0' && c <= '9')
            return static_cast<uint32_t>(c - '0' + 52);
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return 0;
    };
    std::vector<uint8_t> bytes;
    for (qsizetype at = 0; at + 4 <= text.size(); at += 4) {
        const uint32_t group
            = value(text[at]) << 18 | value(text[at + 1]) << 12 | value(text[at + 2]) << 6 | value(text[at + 3]);
        // Padding decides how many of the group's three bytes are real. Example: "QQ==" counts two
        // pads, its group is 0x410000, and only the top byte 0x41 is kept.
        const int padding = (text[at + 3] == '=') + (text[at + 2] == '=');
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        if (padding < 2) {
            bytes.push_back(static_cast<uint8_t>(group >> 8));
        }
        if (padding < 1) {
            bytes.push_back(static_cast<uint8_t>(group));
        }
    }
    return bytes;
}

std::vector<uint8_t> cfb8(const QString& passphrase, std::vector<uint8_t> data, Botan::Cipher_Dir direction)
{
    const QByteArray phrase = CodePage::toWindows1252(passphrase);
    auto hash = Botan::HashFunction::create_or_throw("SHA-256");
    hash->update(reinterpret_cast<const uint8_t*>(phrase.constData()), static_cast<size_t>(phrase.size()));
    const Botan::secure_vector<uint8_t> key = hash->final();

    auto block = Botan::BlockCipher::create_or_throw("Blowfish");
    block->set_key(key);
    std::array<uint8_t, 8> iv {};
    // Enciphering the zero block in place turns it into the initial vector, after which the block
    // cipher's key is no longer needed.
    block->encrypt(iv.data());
    block->clear();

    auto mode = Botan::Cipher_Mode::create_or_throw("Blowfish/CFB(8)", direction);
    mode->set_key(key);
    mode->start(iv.data(), iv.size());
    Botan::secure_vector<uint8_t> buffer(data.begin(), data.end());
    // CFB needs no padding, so finish() handles the whole buffer in one call and returns exactly
    // as many bytes as it was given.
    mode->finish(buffer);
    mode->clear();
    return {buffer.begin(), buffer.end()};
}

} // namespace

QString Desencripta(const QString& passphrase, const QString& text, int passes)
{
    // Passes are clamped to one or two. Each pass reads the previous pass's text as Base64 again,
    // so two passes undo a value enciphered twice.
    passes = passes < 1 ? 1 : (passes > 2 ? 2 : passes);
    QString result = text;
    for (int pass = 0; pass < passes; ++pass) {
        const std::vector<uint8_t> plain
            = cfb8(passphrase, decodeBase64(CodePage::toWindows1252(result)), Botan::DECRYPTION);
        // The plain bytes are read back as Windows-1252, one character per byte.
        result = CodePage::fromWindows1252(
            reinterpret_cast<const char*>(plain.data()), static_cast<qsizetype>(plain.size()));
    }
    return result;
}

QString Encripta(const QString& passphrase, const QString& text)
{
    const QByteArray bytes = CodePage::toWindows1252(text);
    const std::vector<uint8_t> cipher = cfb8(passphrase, {bytes.begin(), bytes.end()}, Botan::ENCRYPTION);
    // Botan's Base64 with "=" padding, which decodeBase64 reads back.
    return QString::fromStdString(Botan::base64_encode(cipher));
}
