#pragma once

#include <stdexcept>
#include <QString>

namespace quorin {

// The silent abort: ends the current action with no further message.
class AbortError : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

// An error the user is shown in the standard error box.
class UserError : public std::runtime_error
{
public:
    explicit UserError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace quorin
