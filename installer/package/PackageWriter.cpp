/*
 * Serialises a list of elements into one byte array of fixed-size node records and length-prefixed
 * blocks. After a nameless root, each element is written depth first: its record, its name, its
 * attributes, its children, and only then its next sibling. TreeReader consumes the bytes in this
 * same order, so a change on one side has to be matched on the other.
 */
#include "installer/package/PackageWriter.h"

#include "installer/package/PackageError.h"
#include "installer/package/PackageRecord.h"

#include <limits>

namespace installer::package {

namespace {

struct RecordFlags {
    bool name = false;
    bool value = false;
    bool attribute = false;
    bool child = false;
    bool sibling = false;
};

class Writer {
public:
    void writeRecord(const RecordFlags& flags) {
        QByteArray record(record::kNodeSize, '\0');
        record[record::kNameFlag] = flags.name;
        record[record::kValueFlag] = flags.value;
        record[record::kAttributeFlag] = flags.attribute;
        record[record::kChildFlag] = flags.child;
        record[record::kSiblingFlag] = flags.sibling;
        out += record;
    }

    void writeBlock(const QByteArray& bytes) {
        if (bytes.size() > std::numeric_limits<qint32>::max())
            throw PackageError(QStringLiteral("Ein Eintrag ist zu groß für das Paket."));
        // The length fills the first four bytes and the rest stay zero.
        char header[record::kBlockHeaderSize] = {};
        qToLittleEndian<qint32>(static_cast<qint32>(bytes.size()), header);
        out.append(header, sizeof header);
        out += bytes;
    }

    void writeAttribute(const std::pair<QByteArray, QByteArray>& attribute, bool hasSibling) {
        // The value flag is set even for an empty value, so the block is still there to read. Name
        // "id" with value "7" takes 42 + 8 + 2 + 8 + 1 = 61 bytes.
        writeRecord({.name = true, .value = true, .sibling = hasSibling});
        writeBlock(attribute.first);
        writeBlock(attribute.second);
    }

    // Element trees written here are our own and shallow, so plain recursion is fine.
    void writeElement(const PackageElement& element, bool hasSibling) {
        writeRecord({.name = true,
                     .attribute = !element.attributes.empty(),
                     .child = !element.children.empty(),
                     .sibling = hasSibling});
        writeBlock(element.name);
        for (size_t i = 0; i < element.attributes.size(); ++i)
            writeAttribute(element.attributes[i], i + 1 < element.attributes.size());
        writeChildren(element.children);
    }

    void writeChildren(const std::vector<PackageElement>& children) {
        for (size_t i = 0; i < children.size(); ++i)
            writeElement(children[i], i + 1 < children.size());
    }

    QByteArray out;
};

} // namespace

QByteArray writePackage(const std::vector<PackageElement>& topElements) {
    Writer writer;
    // For an empty list this one record, with no flag set, is the whole package.
    writer.writeRecord({.child = !topElements.empty()});
    writer.writeChildren(topElements);
    return writer.out;
}

} // namespace installer::package
