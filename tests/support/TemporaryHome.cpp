/*
 * Points the home and XDG variables into a temporary folder while the object lives, and restores
 * the saved values when it goes.
 */
#include "tests/support/TemporaryHome.h"

#include <QStandardPaths>

TemporaryHome::TemporaryHome() {
    // Read before HOME changes, because this location may be derived from HOME.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                      ? std::optional<QByteArray>(qgetenv(name))
                                      : std::nullopt);
    }
    qputenv("XDG_CACHE_HOME", cache.toUtf8());
    qputenv("HOME", dir_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", dir_.filePath(".config").toUtf8());
    qputenv("XDG_DATA_HOME", dir_.filePath(".local/share").toUtf8());
}

TemporaryHome::~TemporaryHome() {
    for (const auto& [name, value] : saved_) {
        // An empty optional marks a variable that was not set, so it is removed again, not left
        // empty.
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}
