/*
 * Builds picture bytes in memory and writes files for tests: a JPEG that is half red, half blue,
 * optionally carrying an EXIF segment, and a PNG with an opaque orange left half and a clear right
 * half.
 */
#include "support/TestPictures.h"

#include "platform/LocalPath.h"
#include "support/TinyTiff.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

QByteArray jpegBytes(int width, int height, bool withExif)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    writer.write(image);
    // An APP1 segment is its marker, a two-byte big-endian length that counts itself but not the
    // marker, then the payload. A payload of 6+N bytes gives a length of 8+N. Inserting at offset
    // 2 puts it right after the SOI marker.
    if (withExif) {
        const QByteArray payload = QByteArray("Exif\0\0", 6) + kTinyTiff;
        const int length = int(payload.size()) + 2;
        QByteArray segment("\xff\xe1", 2);
        segment.append(char(length >> 8)).append(char(length & 0xff)).append(payload);
        bytes.insert(2, segment);
    }
    return bytes;
}

QByteArray halfClearPngBytes()
{
    QImage half(64, 32, QImage::Format_RGBA8888);
    half.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            half.setPixelColor(x, y, QColor(250, 120, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    half.save(&buffer, "png");
    return bytes;
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are created first. Open or write failures are not reported; the path is
    // returned either way.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

std::vector<std::filesystem::path> localPaths(const QStringList &paths)
{
    std::vector<std::filesystem::path> local;
    for (const QString &path : paths)
        local.push_back(localPath(path));
    return local;
}
