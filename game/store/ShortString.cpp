/*
 * Converts between QString and length-prefixed Windows-1252 fields, with lengths counted in
 * encoded bytes.
 */
#include "game/store/ShortString.h"

#include "game/store/Windows1252.h"

#include <algorithm>

namespace zorbel::store {

void putShortString(std::span<std::uint8_t> field, const QString& text) {
    // One byte is kept for the length, so a 21-byte field takes 20 characters. The field must have
    // 1 to 256 bytes; those behind the text keep their old content.
    const QByteArray bytes = toWindows1252(text).left(static_cast<qsizetype>(field.size()) - 1);
    field[0] = static_cast<std::uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), field.begin() + 1);
}

std::optional<QString> getShortString(std::span<const std::uint8_t> field) {
    const std::size_t length = field[0];
    // Length 20 needs 21 bytes; a shorter field is refused before its characters are read.
    if (length + 1 > field.size())
        return std::nullopt;
    const auto* chars = reinterpret_cast<const char*>(field.data() + 1);
    return fromWindows1252(QByteArrayView(chars, static_cast<qsizetype>(length)));
}

QString fitShortString(const QString& text, qsizetype capacity) {
    return fromWindows1252(toWindows1252(text).left(capacity));
}

} // namespace zorbel::store
