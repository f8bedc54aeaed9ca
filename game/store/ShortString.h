#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace zorbel::store {

// A length byte followed by room for `capacity` Windows-1252 characters; the text is cut to fit.
void putShortString(std::span<std::uint8_t> field, const QString& text);
// nullopt when the length byte announces more characters than the field holds.
std::optional<QString> getShortString(std::span<const std::uint8_t> field);

// The text as it comes back from a short string of that capacity.
QString fitShortString(const QString& text, qsizetype capacity);

} // namespace zorbel::store
