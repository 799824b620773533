/*
 * Mounts a size-limited tmpfs on a folder for one test and unmounts it when the object goes;
 * fill() then takes up all but a chosen amount of its space.
 */
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <iostream>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace quorin::test {

SmallDisk::SmallDisk(const QString &folder, const char *size, unsigned long flags) : m_folder(folder)
{
    QDir().mkpath(folder);
    const QByteArray options = QByteArray("size=") + size;
    m_mounted = mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", flags, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH unmounts even while files on the disk are still open.
    if (m_mounted)
        umount2(m_folder.toLocal8Bit().constData(), MNT_DETACH);
}

bool SmallDisk::mounted(const char *caseName) const
{
    if (!m_mounted)
        std::cout << "[ NOTE     ] " << caseName << ": this machine lets no test mount a disk\n";
    return m_mounted;
}

bool SmallDisk::fill(qint64 room) const
{
    struct statvfs disk {};
    if (statvfs(m_folder.toLocal8Bit().constData(), &disk) != 0)
        return false;
    // Bytes an unprivileged writer may still use; e.g. with 16384 free and room 4096 the filler
    // file gets 12288 bytes.
    const qint64 free = qint64(disk.f_bavail) * qint64(disk.f_frsize);
    QFile filler(m_folder + "/ocupado");
    return free >= room && filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && filler.write(QByteArray(free - room, 'x')) == free - room;
}

} // namespace quorin::test
