#include "game/store/Windows1252.h"

#include <QHash>
#include <QList>
#include <QStringDecoder>

namespace zorbel::store {

namespace {

constexpr char kEncoding[] = "windows-1252";

// Every byte decodes to a character of its own, so encoding is the reverse lookup. The
// converter's encoder is not used: it marks an unknown character with the byte that U+001A
// itself stands for, and the two could not be told apart.
const QHash<char32_t, char>& byteOfCharacter() {
    static const QHash<char32_t, char> kTable = [] {
        QHash<char32_t, char> bytes;
        QStringDecoder decoder(kEncoding);
        for (int value = 0; value < 256; ++value) {
            const char byte = static_cast<char>(value);
            for (const char32_t character : QString(decoder(QByteArrayView(&byte, 1))).toUcs4())
                bytes.insert(character, byte);
        }
        return bytes;
    }();
    return kTable;
}

} // namespace

QByteArray toWindows1252(const QString& text) {
    const QHash<char32_t, char>& byteOf = byteOfCharacter();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t character : text.toUcs4())
        bytes.append(byteOf.value(character, '?'));
    return bytes;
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

} // namespace zorbel::store
