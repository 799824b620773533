/*
 * Builds checked pictures from raw bytes or from a file. The bytes are kept as given, and the
 * format is chosen by a readable JPEG header first and the PNG signature second. An image that Qt
 * cannot decode stops the run with a UserError naming the source.
 */
#include "platform/report/Picture.h"

#include "platform/core/AbortError.h"
#include "platform/report/JpegCodec.h"

#include <QDir>
#include <QFile>

namespace quorin::report {

namespace {
bool isPng(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8));
}
} // namespace

std::shared_ptr<const Picture> Picture::fromBytes(const QByteArray &bytes, const QString &source)
{
    auto picture = std::make_shared<Picture>();
    picture->m_bytes = bytes;
    // A JPEG also keeps its component count from the header; a PNG leaves it at 0.
    if (const auto header = readJpegHeader(bytes)) {
        picture->m_format = Format::Jpeg;
        picture->m_jpegComponents = header->components;
        picture->m_image.loadFromData(bytes, "JPEG");
    } else if (isPng(bytes)) {
        picture->m_format = Format::Png;
        picture->m_image.loadFromData(bytes, "PNG");
    }
    // Bytes that are neither format never get loaded, so the image stays null and they reach this
    // same error.
    if (picture->m_image.isNull())
        throw UserError(QStringLiteral("A imagem não é um JPEG ou PNG legível:\n%1")
                            .arg(source));
    return picture;
}

std::shared_ptr<const Picture> Picture::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("O arquivo de imagem não existe:\n\"%1\"")
                            .arg(QDir::toNativeSeparators(path)));
    return fromBytes(file.readAll(), QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'));
}

} // namespace quorin::report
