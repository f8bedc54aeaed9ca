#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <utility>
#include <vector>

// A home of the test's own for as long as it lives: HOME, XDG_CONFIG_HOME (.config) and
// XDG_DATA_HOME (.local/share) point into an empty temporary folder; caches (fonts) stay where
// they were. The old values come back at the end.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    QString path() const { return dir_.path(); }

private:
    // Its script form holds "\nutzer", which a label must not take for a line break.
    QTemporaryDir dir_{QDir::tempPath() + "/nutzer-XXXXXX"};
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};
