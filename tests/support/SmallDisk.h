#pragma once

#include <QString>

namespace quorin::test {

// A small disk of its own (tmpfs) mounted on a folder for one case, unmounted when
// it goes. Mounting needs a machine that lets the test do it; where it does not,
// mounted() notes the case as skipped.
class SmallDisk
{
public:
    // size as mount takes it ("16k"); flags such as MS_RDONLY. The folder is made.
    SmallDisk(const QString &folder, const char *size, unsigned long flags = 0);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted(const char *caseName) const;

    // Fills the disk with one file until only `room` bytes are left free.
    bool fill(qint64 room) const;

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace quorin::test
