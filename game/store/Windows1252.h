#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zorbel::store {

// Texts in the game's files are Windows-1252 bytes; a character outside that set becomes "?".
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(QByteArrayView bytes);

// The bytes up to the first zero byte, at most maxLength of them.
QString fromZeroTerminatedWindows1252(QByteArrayView bytes, qsizetype maxLength);

} // namespace zorbel::store
