/*
 * Takes dotted package paths apart: first into components, then each component into a name and an
 * optional index in brackets.
 */
#include "installer/package/PackagePath.h"

#include "installer/package/PackageError.h"

namespace installer::package {

namespace {

QByteArray trimControls(const QByteArray& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return text.mid(begin, end - begin);
}

// Blanks and control characters around the number are dropped, so [ 2 ] gives 2. Empty brackets or
// other text throw.
qint64 parseIndex(const QByteArray& raw) {
    const QByteArray text = trimControls(raw);
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw PackageError(
            QStringLiteral("'%1' ist kein gültiger Integerwert").arg(QString::fromLatin1(text)));
    return value;
}

} // namespace

PackagePath PackagePath::split(const QByteArray& path) {
    PackagePath result;
    // For a.b[2].c the elements are a and b[2], and last is c. split yields at least one part, so
    // takeLast always has something to take; a path without a dot leaves no elements.
    result.elements = path.split('.');
    result.last = result.elements.takeLast();
    return result;
}

ElementComponent ElementComponent::parse(const QByteArray& component) {
    ElementComponent result;
    const qsizetype open = component.indexOf('[');
    if (open < 0) {
        result.name = component;
        return result;
    }
    result.name = component.left(open);
    const qsizetype close = component.indexOf(']', open + 1);
    // Without a closing bracket the index keeps its default, and text after the bracket is
    // ignored.
    if (close >= 0)
        result.index = parseIndex(component.mid(open + 1, close - open - 1));
    return result;
}

} // namespace installer::package
