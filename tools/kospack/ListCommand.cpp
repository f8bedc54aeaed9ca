/*
 * Prints the element tree of a package, one line per element, with its attributes indented below
 * it. The tree is walked depth first with a stack of pending nodes instead of recursion, so deep
 * nesting uses heap memory and not the call stack. A package that can't be loaded gives a message
 * and Failure.
 */
#include "installer/package/PackageError.h"
#include "installer/package/PackageReader.h"
#include "tools/kospack/Commands.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kospack {
namespace {

void printLine(int depth, const QByteArray& text) {
    // Two spaces per level: depth 2 indents by four.
    std::printf("%s%s\n", QByteArray(2 * depth, ' ').constData(), text.constData());
}

QByteArray shownName(const QByteArray& name) {
    return name.isEmpty() ? QByteArray("(ohne Namen)") : name;
}

} // namespace

int listPackage(const QString& packagePath) {
    installer::package::PackageTree package;
    try {
        package.loadPackage(packagePath);
    } catch (const installer::package::PackageError& error) {
        printError(QString::fromUtf8(error.what()));
        return Failure;
    }
    // Element paths start below the root, so its children are the top of the listing.
    struct Pending {
        const installer::package::XmlNode* node;
        int depth;
    };
    std::vector<Pending> pending;
    for (const installer::package::XmlNode* top = package.root()->firstChild; top; top = top->next)
        pending.push_back({top, 0});
    // The stack is taken from the back, so top elements a, b must lie as b, a for a to be printed
    // first.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        // Copied, not referenced, because pop_back and the insert below would leave a reference
        // dangling.
        const Pending item = pending.back();
        pending.pop_back();
        printLine(item.depth, shownName(item.node->name));
        // Only the size of a value is shown, since an attribute may hold a whole binary file.
        for (const installer::package::XmlNode* attribute = item.node->firstAttribute; attribute;
             attribute = attribute->next)
            printLine(item.depth + 1, "@" + shownName(attribute->name) + ": " +
                                          QByteArray::number(attribute->value.size()) + " Bytes");
        std::vector<Pending> children;
        for (const installer::package::XmlNode* child = item.node->firstChild; child;
             child = child->next)
            children.push_back({child, item.depth + 1});
        // Added in reverse, the first child ends up at the back and its whole subtree is printed
        // before its next sibling.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return Success;
}

} // namespace kospack
