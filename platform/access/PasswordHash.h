#pragma once

#include <QString>

namespace quorin::access {

// Passwords are kept as salted PBKDF2-HMAC-SHA256 digests that fit the 30 characters
// of the users table: 8 characters of salt and 22 of digest, both base64url.
class PasswordHash
{
public:
    static constexpr int StoredLength = 30;

    static QString make(const QString &password);

    // Takes the full key-stretching time whatever the stored text is (empty,
    // malformed or written by another encoding), so a refusal reveals nothing.
    static bool matches(const QString &password, const QString &stored);
};

} // namespace quorin::access
