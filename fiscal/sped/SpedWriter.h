#pragma once

#include "fiscal/sped/SpedData.h"
#include "fiscal/sped/SpedIdentification.h"

#include <functional>

namespace quorin {
class WholeFile;
}

namespace quorin::sped {

class SpedLines;

// Writes the monthly fiscal file (EFD ICMS/IPI, layout 014) from the register rows:
// every block in file order, every line counter and the closing block 9.
class SpedWriter
{
public:
    // Called with the bare row counts the user sees while the file is written.
    using Notice = std::function<void(const QString &)>;

    SpedWriter(const SpedIdentification &identification, Notice notice);

    // Throws UserError when a record cannot be formed or the disk refuses a write.
    void write(const SpedOptions &options, const SpedData &data, WholeFile &file) const;

private:
    void block0(const SpedOptions &options, const SpedData &data, SpedLines &out) const;
    void blockC(const SpedData &data, SpedLines &out) const;
    void blocksDtoG(const SpedOptions &options, SpedLines &out) const;
    void blockH(const SpedOptions &options, const SpedData &data, SpedLines &out) const;
    void blockK(const SpedOptions &options, const SpedData &data, SpedLines &out) const;
    void blocks1And9(const SpedOptions &options, SpedLines &out) const;

    SpedIdentification m_id;
    Notice m_notice;
};

} // namespace quorin::sped
