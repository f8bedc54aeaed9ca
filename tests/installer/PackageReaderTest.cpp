/*
 * Tests PackageTree from two sides. The PackageQueries fixture loads a valid package before each
 * test and asks it for attributes, elements, counts and streams. The PackageReader tests join
 * records and blocks by hand to check the links between nodes, the refusal of damaged bytes and
 * the nesting limit. The order of the pieces matters there: a record comes first, then its name
 * and value blocks, then the nodes its flags announce, with a sibling behind the whole subtree.
 */
#include "installer/package/PackageReader.h"

#include "installer/package/PackageError.h"
#include "tests/installer/PackageBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace installer;
using namespace packagebytes;

namespace {

class PackageQueries : public testing::Test {
protected:
    void SetUp() override {
        // The second value contains a zero byte and needs its explicit length; the third is empty,
        // to tell an empty value from a missing one.
        package_.loadFromBytes(installerPackage(
            "void main() { }", {{"eins", "erste"}, {"zwei", QByteArray("a\0b", 3)}, {"drei", ""}}));
    }
    QByteArray text(const QByteArray& path) const {
        return package_.getAttributeText(package_.root(), path);
    }

    installer::package::PackageTree package_;
};

TEST_F(PackageQueries, AnswersAttributePaths) {
    // Indexes count from 1, may be surrounded by white space, and default to the first element. An
    // index outside the list, or a name that does not exist, gives an empty text and no error. The
    // last part of a path names the attribute, so "text" alone asks the root itself.
    const std::vector<std::pair<QByteArray, QByteArray>> cases = {
        {"xml.program.text", "void main() { }"},
        {"xml.binfiles.file.id", "eins"},
        {"xml.binfiles.file[1].id", "eins"},
        {"xml.binfiles.file[2].id", "zwei"},
        {"xml.binfiles.file[ 2 ].id", "zwei"},
        {"xml.binfiles.file[\t3\n].id", "drei"},
        {"xml.binfiles.file[2.id", "eins"}, // no closing bracket: the first element
        {"xml.binfiles.file[0].id", ""},
        {"xml.binfiles.file[-1].id", ""},
        {"xml.binfiles.file[4].id", ""},
        {"xml.binfiles.file[2].ID", "zwei"}, // attribute names ignore case
        {"XML.binfiles.file[2].id", ""},     // element names do not
        {"xml.binfiles.File[2].id", ""},
        {"xml.binfiles.file[2].bin", QByteArray("a\0b", 3)},
        {"xml.nothing.text", ""},
        {"text", ""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(text(path), expected) << path.constData();
}

TEST_F(PackageQueries, OneComponentPathReadsTheStartNode) {
    // The path comes as separate parts here, with the same index notation as in the dotted form.
    const installer::package::XmlNode* file =
        package_.findElement(package_.root(), {"xml", "binfiles", "file[2]"});
    ASSERT_TRUE(file);
    EXPECT_EQ(package_.getAttributeText(file, "id"), "zwei");
    EXPECT_EQ(file->parent->name, "binfiles");
}

TEST_F(PackageQueries, CountsElements) {
    EXPECT_EQ(package_.countElements(package_.root(), "xml.binfiles.file"), 3);
    // The last part is taken as a plain name, so "file[1]" matches no element. Only the parts
    // before it lead to the parent whose children are counted.
    EXPECT_EQ(package_.countElements(package_.root(), "xml.binfiles.file[1]"), 0);
    EXPECT_EQ(package_.countElements(package_.root(), "xml"), 1);
    // A missing parent counts as zero elements, not as an error.
    EXPECT_EQ(package_.countElements(package_.root(), "xml.fehlt.file"), 0);
}

TEST_F(PackageQueries, StreamsCopyTheValue) {
    EXPECT_EQ(package_.getAttributeStream(package_.root(), "xml.binfiles.file[2].bin"),
              QByteArray("a\0b", 3));
    // An empty value still gives a filled optional, and only a missing attribute gives none.
    // getAttributeText() answers both with an empty text.
    EXPECT_EQ(package_.getAttributeStream(package_.root(), "xml.binfiles.file[3].bin"), "");
    EXPECT_FALSE(package_.getAttributeStream(package_.root(), "xml.binfiles.file[9].bin"));
}

TEST_F(PackageQueries, IndexThatIsNoNumberIsAConversionError) {
    // A letter, an empty index, two numbers and a value beyond 32 bits all throw, unlike 0, -1 or
    // 4 above, which are numbers and simply find nothing.
    for (const QByteArray path : {"xml.binfiles.file[x].id", "xml.binfiles.file[].id",
                                  "xml.binfiles.file[1 2].id", "xml.binfiles.file[99999999999].id"})
        EXPECT_THROW(text(path), installer::package::PackageError) << path.constData();
}

TEST(PackageReader, ReadsEveryLinkKind) {
    // root > element "e" with attribute "a" which itself has a child "c"; "e" has a sibling "f"
    // under the root.
    const QByteArray bytes = record({.child = true}) +
                             record({.name = true, .attribute = true, .sibling = true}) +
                             block("e") + record({.name = true, .value = true, .child = true}) +
                             block("a") + block("wert") + record({.name = true}) + block("c") +
                             record({.name = true, .value = true}) + block("f") + block("v");
    installer::package::PackageTree package;
    package.loadFromBytes(bytes);
    const installer::package::XmlNode* e = package.root()->firstChild;
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, "e");
    EXPECT_EQ(e->firstAttribute->value, "wert");
    // An attribute has its element as parent, just like a child element.
    EXPECT_EQ(e->firstAttribute->parent, e);
    EXPECT_EQ(e->firstAttribute->firstChild->name, "c");
    ASSERT_TRUE(e->next);
    EXPECT_EQ(e->next->name, "f");
    EXPECT_EQ(e->next->parent, package.root());
    EXPECT_EQ(package.getAttributeText(package.root(), "e.a"), "wert");
}

TEST(PackageReader, IgnoresTheRootsSiblingsAndTrailingBytes) {
    // The sibling flag announces a record, but the seven bytes that follow are too few for one.
    // Loading succeeds only because nothing behind the root is read.
    const QByteArray bytes = record({.name = true, .sibling = true}) + block("root") + "garbage";
    installer::package::PackageTree package;
    package.loadFromBytes(bytes);
    EXPECT_EQ(package.root()->name, "root");
    EXPECT_FALSE(package.root()->next);
}

TEST(PackageReader, RefusesDamagedPackages) {
    const QByteArray good = installerPackage("x", {{"id", "inhalt"}});
    // Cuts the package at different places and falsifies lengths. Four zero bytes are half a block
    // header. The length 0x7FFFFFFF must be refused by comparing it with the bytes left, since
    // adding it to a 32-bit position would overflow.
    const std::vector<std::pair<const char*, QByteArray>> damaged = {
        {"empty", ""},
        {"inside the first record", good.left(20)},
        {"inside a later record", good.left(42 + 30)},
        {"inside a block header", record({.name = true}) + QByteArray(4, '\0')},
        {"inside a block", good.left(good.size() - 3)},
        {"negative length", record({.name = true}) + blockWithLength(-1, "")},
        {"huge length", record({.name = true}) + blockWithLength(0x7FFFFFFF, "abc")},
        {"child flag without child", record({.child = true})},
    };
    for (const auto& [what, bytes] : damaged) {
        installer::package::PackageTree package;
        EXPECT_THROW(package.loadFromBytes(bytes), installer::package::PackageError) << what;
    }
    // The loop above already requires these bytes to throw, so only the wording is compared here.
    try {
        installer::package::PackageTree package;
        package.loadFromBytes(good.left(good.size() - 3));
    } catch (const installer::package::PackageError& error) {
        EXPECT_STREQ(error.what(),
                     "Das Installationspaket ist beschädigt: es endet mitten in einem Datenblock.");
    }
}

TEST(PackageReader, BoundsNestingButNotChainLength) {
    QByteArray deep;
    // Each record has nothing but a child, so the tree goes down 10000 levels.
    for (int i = 0; i < 10000; ++i)
        deep += record({.child = true});
    deep += record({});
    installer::package::PackageTree nested;
    EXPECT_THROW(nested.loadFromBytes(deep), installer::package::PackageError);

    QByteArray allowed;
    // The first record is the root, so together with the node added below the deepest one lies
    // exactly kMaxNesting levels under it, which must still load.
    for (int i = 0; i < installer::package::PackageTree::kMaxNesting; ++i)
        allowed += record({.name = true, .child = true}) + block("e");
    allowed += record({.name = true, .value = true}) + block("e") + block("tief");
    installer::package::PackageTree fits;
    fits.loadFromBytes(allowed);
    // A path starts below the root, so "e.e" means the root's child and its child, of which there
    // is one.
    EXPECT_EQ(fits.countElements(fits.root(), "e.e"), 1);

    // A long chain of siblings is read without recursion.
    QByteArray chain = record({.child = true});
    const int siblings = 200000;
    // The last record must not set the sibling flag, or the reader would expect another record and
    // refuse the package.
    for (int i = 0; i < siblings; ++i)
        chain += record({.name = true, .sibling = i + 1 < siblings}) + block("file");
    installer::package::PackageTree wide;
    wide.loadFromBytes(chain);
    EXPECT_EQ(wide.countElements(wide.root(), "file"), siblings);
}

TEST(PackageReader, LoadsFromFileAndReportsMissingOnes) {
    QTemporaryDir folder;
    const QString path = folder.filePath("setup.kosp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(installerPackage("script", {}));
    // Closing flushes the buffered bytes, so loadPackage() finds the complete file.
    file.close();
    installer::package::PackageTree package;
    package.loadPackage(path);
    EXPECT_EQ(package.getAttributeText(package.root(), "xml.program.text"), "script");
    // A file that cannot be opened gives the same error type as damaged content, so callers need
    // to catch only one.
    EXPECT_THROW(package.loadPackage(folder.filePath("fehlt.kosp")),
                 installer::package::PackageError);
}

} // namespace
