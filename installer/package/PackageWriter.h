#pragma once

#include <QByteArray>
#include <utility>
#include <vector>

namespace installer::package {

// An element to be written into a package: its attributes (name, raw value) and child elements.
struct PackageElement {
    QByteArray name;
    std::vector<std::pair<QByteArray, QByteArray>> attributes;
    std::vector<PackageElement> children;
};

// Serialises elements in exactly the layout PackageTree reads: a nameless root node whose child
// chain holds the given top elements. Throws PackageError when a name or value exceeds 2 GiB.
QByteArray writePackage(const std::vector<PackageElement>& topElements);

} // namespace installer::package
