#pragma once

#include "installer/package/XmlNode.h"

#include <QList>
#include <QString>
#include <deque>
#include <optional>

namespace installer::package {

// The installer's package reader: loads the whole serialised element tree once, then answers
// dotted path queries against it.
class PackageTree {
public:
    // Deeper element or attribute nesting is refused as a damaged package.
    static constexpr int kMaxNesting = 64;

    // Throws PackageError when the file cannot be read or is damaged.
    void loadPackage(const QString& filePath);
    void loadFromBytes(const QByteArray& bytes);

    const XmlNode* root() const { return root_; }

    QByteArray getAttributeText(const XmlNode* start, const QByteArray& path) const;
    std::optional<QByteArray> getAttributeStream(const XmlNode* start,
                                                 const QByteArray& path) const;
    int countElements(const XmlNode* start, const QByteArray& path) const;
    const XmlNode* findElement(const XmlNode* start, const QList<QByteArray>& elementPath) const;

    // The value of the attribute the path names, or nullptr; no copy.
    const QByteArray* findAttributeValue(const XmlNode* start, const QByteArray& path) const;

private:
    std::deque<XmlNode> nodes_;
    XmlNode* root_ = nullptr;
};

} // namespace installer::package
