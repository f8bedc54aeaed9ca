#pragma once

#include <QByteArray>
#include <QList>

namespace installer::package {

// A dotted package path such as "xml.binfiles.file[2].bin", cut into its element path and its
// last component (the attribute name, or the element name to count).
struct PackagePath {
    QList<QByteArray> elements;
    QByteArray last;

    static PackagePath split(const QByteArray& path);
};

// One element component: the name before "[" and the index between "[" and "]" (1 without
// brackets). Throws PackageError when the index is not a decimal integer.
struct ElementComponent {
    QByteArray name;
    qint64 index = 1;

    static ElementComponent parse(const QByteArray& component);
};

} // namespace installer::package
