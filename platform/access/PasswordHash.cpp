/*
 * Hashes and checks passwords. make draws a 6-byte salt, derives a 16-byte PBKDF2-SHA256 digest
 * over 100000 iterations, and joins both in unpadded base64url: 8 plus 22 characters. matches
 * splits the stored text after character 8, decodes both halves strictly, and compares the
 * digests.
 */
#include "platform/access/PasswordHash.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace quorin::access {

namespace {

constexpr int kIterations = 100000;
constexpr int kSaltBytes = 6;    // 8 base64 characters
constexpr int kDigestBytes = 16; // 22 base64 characters without padding
constexpr int kSaltChars = 8;

const auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
const auto kStrictBase64 = kBase64 | QByteArray::AbortOnBase64DecodingErrors;

QByteArray digest(const QString &password, const QByteArray &salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                              salt, kIterations, kDigestBytes);
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Every byte difference is ORed in instead of returning at the first mismatch, so the time
    // taken depends only on the length.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString PasswordHash::make(const QString &password)
{
    // Two words give 8 random bytes, of which the first 6 become the salt.
    quint32 random[2];
    QRandomGenerator::system()->fillRange(random);
    const QByteArray salt(reinterpret_cast<const char *>(random), kSaltBytes);
    return QString::fromLatin1(salt.toBase64(kBase64) + digest(password, salt).toBase64(kBase64));
}

bool PasswordHash::matches(const QString &password, const QString &stored)
{
    const bool wellFormed = stored.size() == StoredLength;
    // Text of the wrong length is swapped for a dummy of the right length so that the digest below
    // still runs; wellFormed then forces the refusal.
    const QByteArray text = wellFormed ? stored.toLatin1() : QByteArray(StoredLength, 'A');
    const auto salt = QByteArray::fromBase64Encoding(text.left(kSaltChars), kStrictBase64);
    const auto expected = QByteArray::fromBase64Encoding(text.mid(kSaltChars), kStrictBase64);
    const QByteArray actual = digest(password, salt.decoded);
    // Each decode result is false when strict decoding met a bad character, which rejects, for
    // example, a salt holding '+' or padding.
    return wellFormed && salt && expected && sameBytes(actual, expected.decoded);
}

} // namespace quorin::access
