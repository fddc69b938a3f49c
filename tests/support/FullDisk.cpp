/*
 * Creates a new file exclusively and writes 1024-byte blocks until a write stops succeeding, then
 * checks the failure was ENOSPC, a full file system.
 */
#include "support/FullDisk.h"

#include <QFile>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void fillUp(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    const QByteArray block(1024, 'x');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    QCOMPARE(errno, ENOSPC);
    ::close(fd);
}
