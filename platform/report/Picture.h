#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

namespace quorin::report {

// A picture of a report: the bytes of a JPEG or PNG image, checked when it is
// loaded, so that a bad picture stops the report before any output is written.
class Picture
{
public:
    enum class Format { Jpeg, Png };

    // Throws UserError naming the source when the bytes are not a readable JPEG or PNG.
    static std::shared_ptr<const Picture> fromBytes(const QByteArray &bytes, const QString &source);
    // Throws UserError when the file is missing or not a JPEG or PNG picture.
    static std::shared_ptr<const Picture> fromFile(const QString &path);

    Format format() const { return m_format; }
    const QByteArray &bytes() const { return m_bytes; }
    QSize pixelSize() const { return m_image.size(); }
    const QImage &image() const { return m_image; }
    int jpegComponents() const { return m_jpegComponents; } // 1 gray, 3 colour, 4 CMYK

private:
    Format m_format = Format::Png;
    QByteArray m_bytes;
    QImage m_image;
    int m_jpegComponents = 0;
};

} // namespace quorin::report
