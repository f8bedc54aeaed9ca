#pragma once

#include <QString>

namespace zorbel::store {

// A message box the caller shows; the store itself never opens a window.
struct StoreMessage {
    enum class Icon { Information, Error };

    QString caption;
    QString text;
    Icon icon = Icon::Information;

    friend bool operator==(const StoreMessage&, const StoreMessage&) = default;
};

inline StoreMessage errorMessage(const QString& text) {
    return {QStringLiteral("Fehler"), text, StoreMessage::Icon::Error};
}

inline StoreMessage noticeMessage(const QString& text) {
    return {QStringLiteral("Hinweis"), text, StoreMessage::Icon::Information};
}

} // namespace zorbel::store
