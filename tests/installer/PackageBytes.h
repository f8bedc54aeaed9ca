#pragma once

#include "installer/package/PackageWriter.h"

#include <QByteArray>

// Hand-made package images for damaged and unusual input.
namespace packagebytes {

struct Flags {
    bool name = false;
    bool value = false;
    bool attribute = false;
    bool child = false;
    bool sibling = false;
};

QByteArray record(const Flags& flags);
QByteArray block(const QByteArray& bytes);
QByteArray blockWithLength(qint32 length, const QByteArray& bytes);

// A package with xml.program.text = script and one binfiles.file per (id, bin) pair.
QByteArray installerPackage(const QByteArray& script,
                            const std::vector<std::pair<QByteArray, QByteArray>>& files);

} // namespace packagebytes
