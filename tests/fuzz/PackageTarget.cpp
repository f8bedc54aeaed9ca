/*
 * Loads the input as a package and, if it is accepted, walks the tree to compare two views of it:
 * the nodes reached by pointer and the same nodes asked for by dotted path. PathWalk builds each
 * path on the way down, and checkAttribute compares the text found by that path with the value in
 * the tree. A PackageError counts as a proper refusal; another exception leaves the target and
 * ends the run.
 */
#include "installer/package/PackageBitmap.h"
#include "installer/package/PackageError.h"
#include "installer/package/PackageWriter.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/Targets.h"

#include <QFile>
#include <QImage>
#include <map>

namespace zorbel::fuzz {
namespace {

using installer::package::XmlNode;

// Bounds the walk by attributes asked for, since each one is a search from the root.
constexpr int kMaxQueries = 300;

// Names that a dotted path can spell.
bool spellable(const QByteArray& name) {
    // Dots separate the steps of a path and brackets hold an index, so a name containing them
    // would be read as something else.
    return !name.isEmpty() && !name.contains('.') && !name.contains('[') && !name.contains(']');
}

// Asks for every attribute by the path that names it: the reader finds the first attribute of
// that name (letter case aside) in its element.
class PathWalk {
public:
    explicit PathWalk(const installer::package::PackageTree& package)
        : package_(package) {}

    void element(const installer::package::XmlNode* node, const QByteArray& path) {
        for (const installer::package::XmlNode* attribute = node->firstAttribute;
             attribute && queries_ < kMaxQueries; attribute = attribute->next) {
            if (spellable(attribute->name))
                checkAttribute(node, path + attribute->name);
        }
        std::map<QByteArray, int> seen;
        for (const installer::package::XmlNode* child = node->firstChild;
             child && queries_ < kMaxQueries; child = child->next) {
            // Counted before the name is tested, so an index is the position among children of the
            // same name, from 1. The second file element of the seed gets the path
            // "xml[1].binfiles[1].file[2]." and its attribute is asked for as
            // "xml[1].binfiles[1].file[2].ID".
            const int index = ++seen[child->name];
            if (!spellable(child->name))
                continue;
            const QByteArray childPath =
                path + child->name + '[' + QByteArray::number(index) + "].";
            // At least, not exactly: siblings of the same name may still follow.
            FUZZ_CHECK(package_.countElements(package_.root(), path + child->name) >= index);
            element(child, childPath);
        }
    }

private:
    void checkAttribute(const installer::package::XmlNode* element, const QByteArray& path) {
        ++queries_;
        const QByteArray name = path.mid(path.lastIndexOf('.') + 1).toUpper();
        const installer::package::XmlNode* first = element->firstAttribute;
        // Needs no end test, because the name was taken from an attribute of this very element. If
        // an element has both "id" and "ID", both paths must give the value of whichever comes
        // first.
        while (first->name.toUpper() != name)
            first = first->next;
        FUZZ_CHECK(package_.getAttributeText(package_.root(), path) == first->value);
        try {
            // The decoded bitmap is not examined; most attributes are plain text, and a refusal is
            // as good as a result.
            installer::package::getAttributeBitmap(package_, package_.root(), path);
        } catch (const installer::package::PackageError&) {
        }
    }

    const installer::package::PackageTree& package_;
    int queries_ = 0;
};

QImage greenImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(30, 160, 90));
    return image;
}

} // namespace

// An install package: read whole or refused as damaged; the paths of a read one lead to its
// attributes, and a packaged bitmap decodes or is refused.
int fuzzPackage(const std::uint8_t* data, std::size_t size) {
    const QString path = writeScratchFile(QStringLiteral("setup.kosp"), {data, size});
    installer::package::PackageTree package;
    try {
        package.loadPackage(path);
    } catch (const installer::package::PackageError&) {
        return 0;
    }
    FUZZ_CHECK(package.root());
    package.getAttributeText(package.root(), "xml.program.text");
    const int files = package.countElements(package.root(), "xml.binfiles.file");
    FUZZ_CHECK(files >= 0);
    PathWalk(package).element(package.root(), QByteArray());
    return 0;
}

std::vector<QByteArray> packageSeeds() {
    QFile example(QStringLiteral(ZORBEL_SOURCE_DIR "/installer/examples/paketinfo.kos"));
    example.open(QIODevice::ReadOnly);
    installer::package::PackageElement program{"program", {{"text", example.readAll()}}, {}};
    installer::package::PackageElement binfiles{"binfiles", {}, {}};
    binfiles.children.push_back({"file", {{"id", "bild"}, {"bin", bmpFile(greenImage(8, 5))}}, {}});
    // The upper-case name, next to "id" above, gives the fuzzer a start on letter case.
    binfiles.children.push_back({"file", {{"ID", "liesmich"}, {"bin", "Hallo\r\nWelt"}}, {}});
    const installer::package::PackageElement xml{"xml", {{"version", "2"}}, {program, binfiles}};
    // The second seed is a package written from no elements.
    return {installer::package::writePackage({xml}), installer::package::writePackage({})};
}

} // namespace zorbel::fuzz
