#pragma once

#include <QByteArray>

namespace installer::package {

// One element or attribute of a package tree. The tree owns every node; the links only point.
struct XmlNode {
    QByteArray name;
    QByteArray value;
    XmlNode* parent = nullptr;
    XmlNode* firstAttribute = nullptr;
    XmlNode* firstChild = nullptr;
    XmlNode* next = nullptr;
};

} // namespace installer::package
