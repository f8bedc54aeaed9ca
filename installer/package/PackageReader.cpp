/*
 * Turns the serialised byte image of a package into a tree of linked nodes and answers dotted path
 * queries on it. A load lets TreeReader build the nodes in a separate deque and replaces the held
 * tree only once the whole read has succeeded. Queries split the path, walk down from the given
 * start node through findElement, and then look at the attributes or children of the element
 * reached. The nodes are linked by raw pointers into the deque, so pointers handed out by queries
 * hold only until the next load.
 */
#include "installer/package/PackageReader.h"

#include "installer/package/PackageError.h"
#include "installer/package/PackagePath.h"
#include "installer/package/PackageRecord.h"

#include <QFile>
#include <vector>

namespace installer::package {

namespace {

bool sameUpperCase(const QByteArray& a, const QByteArray& b) {
    return a.size() == b.size() && a.toUpper() == b.toUpper();
}

PackageError damaged(const QString& detail) {
    return PackageError(QStringLiteral("Das Installationspaket ist beschädigt: %1").arg(detail));
}

// Walks the byte image record by record. Chains of attributes, children and siblings are read
// with an explicit stack, so neither long chains nor deep nesting touch the call stack.
class TreeReader {
public:
    TreeReader(const QByteArray& bytes, std::deque<XmlNode>& nodes)
        : bytes_(bytes)
        , nodes_(nodes) {}

    // The image stores a node's attributes first, then its children, then its next sibling, so the
    // flags are worked off in that order. A flag is cleared before descending because the owner
    // stays on the stack and is looked at again once the chain below it is finished. A sibling
    // flag on the root is ignored.
    XmlNode* read() {
        const NodeHead root = readNodeHead(nullptr);
        stack_.push_back({root.node, root.links});
        while (!stack_.empty()) {
            Pending& top = stack_.back();
            if (top.flags.hasAttribute) {
                top.flags.hasAttribute = false;
                descend(top, &XmlNode::firstAttribute);
            } else if (top.flags.hasChild) {
                top.flags.hasChild = false;
                descend(top, &XmlNode::firstChild);
            } else if (top.flags.hasSibling && stack_.size() > 1) {
                // The chain goes on at the same depth: the finished node makes room for it.
                const NodeHead sibling = readNodeHead(top.node->parent);
                top.node->next = sibling.node;
                top = {sibling.node, sibling.links};
            } else {
                stack_.pop_back();
            }
        }
        return root.node;
    }

private:
    struct LinkFlags {
        bool hasAttribute = false;
        bool hasChild = false;
        bool hasSibling = false;
    };
    struct NodeHead {
        XmlNode* node;
        LinkFlags links;
    };
    struct Pending {
        XmlNode* node;
        LinkFlags flags;
    };

    void descend(const Pending& owner, XmlNode* XmlNode::*link) {
        // The stack holds one entry per level, since siblings replace each other, so 64 levels fit
        // below the root.
        if (stack_.size() > static_cast<size_t>(PackageTree::kMaxNesting))
            throw damaged(QStringLiteral("die Elemente sind zu tief verschachtelt."));
        const NodeHead first = readNodeHead(owner.node);
        // owner refers into stack_, so its link is set before push_back, which may move the
        // entries.
        owner.node->*link = first.node;
        stack_.push_back({first.node, first.links});
    }

    // Reads one record with its name and value blocks.
    NodeHead readNodeHead(XmlNode* parent) {
        // An empty image already fails here, as 0 is less than 42.
        if (bytes_.size() - pos_ < record::kNodeSize)
            throw damaged(QStringLiteral("es endet mitten in einem Knoten."));
        const char* record = bytes_.constData() + pos_;
        pos_ += record::kNodeSize;
        // Growing a deque at its end keeps references to its elements valid, and the links between
        // nodes rely on that.
        XmlNode& node = nodes_.emplace_back();
        node.parent = parent;
        if (record[record::kNameFlag])
            node.name = readBlock();
        if (record[record::kValueFlag])
            node.value = readBlock();
        return {&node,
                {record[record::kAttributeFlag] != 0,
                 record[record::kChildFlag] != 0,
                 record[record::kSiblingFlag] != 0}};
    }

    QByteArray readBlock() {
        if (bytes_.size() - pos_ < record::kBlockHeaderSize)
            throw damaged(QStringLiteral("es endet mitten in einem Datenblock."));
        // Only the first four header bytes carry the length; the other four are skipped. A length
        // of 3 moves pos_ on by 8 and then by 3.
        const qint32 length = record::readInt32(bytes_.constData() + pos_);
        pos_ += record::kBlockHeaderSize;
        // This has to come before the next check, which a negative length would pass.
        if (length < 0)
            throw damaged(QStringLiteral("ungültige Blocklänge %1.").arg(length));
        if (bytes_.size() - pos_ < length)
            throw damaged(QStringLiteral("es endet mitten in einem Datenblock."));
        QByteArray block = bytes_.mid(pos_, length);
        pos_ += length;
        return block;
    }

    const QByteArray& bytes_;
    std::deque<XmlNode>& nodes_;
    qsizetype pos_ = 0;
    std::vector<Pending> stack_;
};

} // namespace

void PackageTree::loadPackage(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw PackageError(
            QStringLiteral("Das Installationspaket %1 kann nicht gelesen werden.").arg(filePath));
    loadFromBytes(file.readAll());
}

void PackageTree::loadFromBytes(const QByteArray& bytes) {
    // Built apart from nodes_, so a damaged package throws and leaves the tree loaded before
    // untouched.
    std::deque<XmlNode> nodes;
    XmlNode* root = TreeReader(bytes, nodes).read();
    nodes_ = std::move(nodes);
    root_ = root;
}

const XmlNode* PackageTree::findElement(const XmlNode* start,
                                        const QList<QByteArray>& elementPath) const {
    const XmlNode* current = start;
    for (const QByteArray& component : elementPath) {
        if (!current)
            return nullptr;
        const ElementComponent wanted = ElementComponent::parse(component);
        const XmlNode* found = nullptr;
        qint64 seen = 0;
        for (const XmlNode* child = current->firstChild; child; child = child->next) {
            // Counts only children of the wanted name, from 1, and case matters. For file[2] among
            // file, icon, file, seen goes 1, 1, 2 and the third child is taken; an index below 1
            // matches nothing.
            if (child->name == wanted.name && ++seen == wanted.index) {
                found = child;
                break;
            }
        }
        current = found;
    }
    return current;
}

const QByteArray* PackageTree::findAttributeValue(const XmlNode* start,
                                                  const QByteArray& path) const {
    const PackagePath parts = PackagePath::split(path);
    const XmlNode* element = findElement(start, parts.elements);
    if (!element)
        return nullptr;
    for (const XmlNode* attribute = element->firstAttribute; attribute;
         attribute = attribute->next) {
        // Unlike element names, attribute names match in either case, and the first match wins.
        if (sameUpperCase(attribute->name, parts.last))
            return &attribute->value;
    }
    return nullptr;
}

// A missing attribute and an empty one both give an empty result here; getAttributeStream keeps
// them apart.
QByteArray PackageTree::getAttributeText(const XmlNode* start, const QByteArray& path) const {
    const QByteArray* value = findAttributeValue(start, path);
    return value ? *value : QByteArray();
}

std::optional<QByteArray> PackageTree::getAttributeStream(const XmlNode* start,
                                                          const QByteArray& path) const {
    if (const QByteArray* value = findAttributeValue(start, path))
        return *value;
    return std::nullopt;
}

int PackageTree::countElements(const XmlNode* start, const QByteArray& path) const {
    const PackagePath parts = PackagePath::split(path);
    const XmlNode* element = findElement(start, parts.elements);
    if (!element)
        return 0;
    int count = 0;
    for (const XmlNode* child = element->firstChild; child; child = child->next) {
        if (child->name == parts.last)
            ++count;
    }
    return count;
}

} // namespace installer::package
