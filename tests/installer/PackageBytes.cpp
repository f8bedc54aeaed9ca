/*
 * Assembles package bytes by hand, piece by piece for damaged input or through writePackage() for
 * a whole valid package.
 */
#include "tests/installer/PackageBytes.h"

#include <QtEndian>

namespace packagebytes {

QByteArray record(const Flags& flags) {
    // Bytes without a flag stay zero.
    QByteArray bytes(42, '\0');
    bytes[24] = flags.name;
    bytes[26] = flags.value;
    bytes[27] = flags.attribute;
    bytes[28] = flags.child;
    bytes[29] = flags.sibling;
    return bytes;
}

// Writes the length as given, even if it contradicts the bytes, so that tests can announce
// negative or huge blocks. Four zero bytes follow it in the header.
QByteArray blockWithLength(qint32 length, const QByteArray& bytes) {
    char header[8] = {};
    qToLittleEndian<qint32>(length, header);
    return QByteArray(header, 8) + bytes;
}

QByteArray block(const QByteArray& bytes) {
    return blockWithLength(qint32(bytes.size()), bytes);
}

QByteArray installerPackage(const QByteArray& script,
                            const std::vector<std::pair<QByteArray, QByteArray>>& files) {
    installer::package::PackageElement binfiles{"binfiles", {}, {}};
    for (const auto& [id, bin] : files)
        binfiles.children.push_back({"file", {{"id", id}, {"bin", bin}}, {}});
    installer::package::PackageElement program{"program", {{"text", script}}, {}};
    return installer::package::writePackage({{"xml", {}, {program, binfiles}}});
}

} // namespace packagebytes
