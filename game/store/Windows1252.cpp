#include "store/Windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace store {

namespace {
constexpr char kEncoding[] = "windows-1252";
// What the converter puts in place of a character it cannot encode.
constexpr char kSubstitute = '\x1a';
} // namespace

QByteArray toWindows1252(const QString& text) {
    QStringEncoder encoder(kEncoding);
    QByteArray bytes = encoder(text);
    return bytes.replace(kSubstitute, '?');
}

QString fromWindows1252(QByteArrayView bytes) {
    QStringDecoder decoder(kEncoding);
    return decoder(bytes);
}

QString fromZeroTerminatedWindows1252(QByteArrayView bytes, qsizetype maxLength) {
    bytes = bytes.first(std::min(bytes.size(), maxLength));
    const qsizetype end = bytes.indexOf('\0');
    return fromWindows1252(end < 0 ? bytes : bytes.first(end));
}

} // namespace store
