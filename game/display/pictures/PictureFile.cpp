#include "game/display/pictures/PictureFile.h"

#include "game/display/pictures/GifCodec.h"
#include "game/display/pictures/JpegCodec.h"
#include "game/display/pictures/Placeholders.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace zorbel::display::pictures {

namespace {

// Far above any photo a player would choose; keeps a stray link to a device from being read.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

enum class PictureKind { Jpeg, Gif, Bmp, Unknown };

PictureKind kindOf(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension == u"JPG" || extension == u"JPE" || extension == u"JPEG")
        return PictureKind::Jpeg;
    if (extension == u"GIF")
        return PictureKind::Gif;
    if (extension == u"BMP")
        return PictureKind::Bmp;
    return PictureKind::Unknown;
}

// Qt's BMP reader tells the size from the header before it allocates the picture.
std::optional<QImage> decodeBmp(const QByteArray& data, QString* reason) {
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "BMP");
    const QSize size = reader.size();
    if (size.isValid() && !kPictureFileLimits.admits(size)) {
        *reason = QStringLiteral("Das Bild ist zu groß.");
        return std::nullopt;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        *reason = QStringLiteral("Die Bitmap ist beschädigt.");
        return std::nullopt;
    }
    // Pixels of a palette picture may name colours its palette lacks, and Qt's painter reads
    // past the palette then; the conversion gives the missing colours a value.
    if (image.colorCount() > 0)
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
    return image;
}

std::optional<QImage> decode(PictureKind kind, const QByteArray& data, QString* reason) {
    switch (kind) {
    case PictureKind::Jpeg:
        return decodeJpeg(data, reason);
    case PictureKind::Gif:
        return decodeGifFirstImage(data, reason);
    case PictureKind::Bmp:
        return decodeBmp(data, reason);
    case PictureKind::Unknown:
        *reason = QStringLiteral("Das Bildformat wird nicht unterstützt.");
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<QImage> loadPictureFile(const QString& path, QString* error) {
    if (!QFileInfo::exists(path))
        return missingPictureFile();

    QString reason;
    std::optional<QImage> image;
    const PictureKind kind = kindOf(path);
    QFile file(path);
    if (kind == PictureKind::Unknown) {
        decode(kind, {}, &reason);
    } else if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else {
        // As much as the file holds, so that a small picture costs only its bytes; a device or
        // a growing file still stops at the limit.
        const QByteArray data = file.read(std::min(file.size(), kMaxFileSize) + 1);
        if (data.size() > kMaxFileSize)
            reason = QStringLiteral("Die Datei ist zu groß.");
        else
            image = decode(kind, data, &reason);
    }
    if (!image && error) {
        *error = QStringLiteral("Das Bild \"%1\" konnte nicht geladen werden.\r%2")
                     .arg(QFileInfo(path).fileName(), reason);
    }
    return image;
}

} // namespace zorbel::display::pictures
