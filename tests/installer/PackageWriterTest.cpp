/*
 * The writer is checked from two sides: one test compares its bytes with records and blocks put
 * together by hand, the other loads a written package through the reader and looks attributes up
 * by path. The first also catches a mistake that writer and reader might share.
 */
#include "installer/package/PackageWriter.h"

#include "installer/package/PackageReader.h"
#include "tests/installer/PackageBytes.h"

#include <gtest/gtest.h>

using namespace installer;
using namespace packagebytes;

namespace {

TEST(PackageWriter, WritesPreOrderRecordsAndBlocks) {
    const QByteArray bytes =
        installer::package::writePackage({{"xml", {{"a", "1"}}, {{"kind", {}, {}}}}});
    // The unnamed root comes first with only its child flag. An element's attributes follow its
    // name and precede its children, so a and 1 stand before kind.
    const QByteArray expected = record({.child = true}) +
                                record({.name = true, .attribute = true, .child = true}) +
                                block("xml") + record({.name = true, .value = true}) + block("a") +
                                block("1") + record({.name = true}) + block("kind");
    EXPECT_EQ(bytes, expected);
}

TEST(PackageWriter, RoundTripsThroughTheReader) {
    // The explicit length 4 keeps the leading zero byte, which would otherwise end the string at
    // once.
    const QByteArray binary = QByteArray("\0\1\2\377", 4).repeated(1000);
    const QByteArray bytes =
        installerPackage("int x;\r\nvoid main() { }", {{"bild", binary}, {"leer", ""}});
    installer::package::PackageTree package;
    package.loadFromBytes(bytes);
    EXPECT_EQ(package.getAttributeText(package.root(), "xml.program.text"),
              "int x;\r\nvoid main() { }");
    EXPECT_EQ(package.countElements(package.root(), "xml.binfiles.file"), 2);
    // File indexes in a path count from 1.
    EXPECT_EQ(package.getAttributeText(package.root(), "xml.binfiles.file[1].bin"), binary);
    EXPECT_EQ(package.getAttributeText(package.root(), "xml.binfiles.file[2].id"), "leer");
}

} // namespace
