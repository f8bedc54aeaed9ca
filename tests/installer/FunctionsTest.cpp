/*
 * Checks the text, number and package functions that scripts can call, partly as direct C++ calls
 * and partly through small scripts. The direct tests pin down exact rules such as repeated
 * replacement and the random sequence; the script tests then show the same functions behind the
 * interpreter, where arguments are checked for type. Script results are gathered from messageBox
 * calls, and output() joins them with a vertical bar. The package tests load a tree from bytes and
 * pass it to runScript, which gives the script access to its paths.
 */
#include "installer/functions/TextFunctions.h"
#include "tests/installer/PackageBytes.h"
#include "tests/installer/ScriptHarness.h"

#include <gtest/gtest.h>

using namespace installer;

namespace {

// After each replacement the search starts over: "aaa" becomes "aa" and then "a", where a single
// pass would stop at "aa". In the same way "xaab" becomes "xab" and then "xb". An empty search
// text changes nothing.
TEST(TextFunctions, ReplaceSearchesAgainFromTheStart) {
    EXPECT_EQ(installer::functions::replaceRepeatedly("aaa", "aa", "a"), "a");
    EXPECT_EQ(installer::functions::replaceRepeatedly("abc", "", "x"), "abc");
    EXPECT_EQ(installer::functions::replaceRepeatedly("", "a", "b"), "");
    EXPECT_EQ(installer::functions::replaceRepeatedly("a-b-c", "-", "\\"), "a\\b\\c");
    EXPECT_EQ(installer::functions::replaceRepeatedly("xaab", "ab", "b"), "xb");
    // Replacements that contain what they replace are made once each, left to right.
    EXPECT_EQ(installer::functions::replaceRepeatedly("a.b", ".", ".."), "a..b");
    // Here "ba" contains the "a" it replaces, so starting over would never finish. Each original
    // "a" is replaced once, giving "baba".
    EXPECT_EQ(installer::functions::replaceRepeatedly("aa", "a", "ba"), "baba");
}

// Every "a" that the run of b's passes triples their number: 1, 3, 9, 27 and so on. With 2000
// letters to pass, only the length limit ends the loop. The margin of 4 is the length of the
// replacement, so the last step may go slightly past the limit.
TEST(TextFunctions, ReplaceStopsGrowingWithoutEnd) {
    // "ab" -> "bba" never creates "ab" at the same place, but text can grow; the limit holds.
    const std::string grown =
        installer::functions::replaceRepeatedly(std::string(2000, 'a') + "b", "ab", "bbba");
    EXPECT_LE(grown.size(), installer::functions::kMaxReplaceLength + 4);
}

// Yields the drive with its colon, in the case it was given, or server and share for a network
// path, whether or not a folder follows. Paths with neither, including the empty one, give an
// empty text.
TEST(TextFunctions, ExtractFileDrive) {
    EXPECT_EQ(installer::functions::extractFileDrive("C:\\a\\b"), "C:");
    EXPECT_EQ(installer::functions::extractFileDrive("d:"), "d:");
    EXPECT_EQ(installer::functions::extractFileDrive("\\\\server\\share\\dir\\f"),
              "\\\\server\\share");
    EXPECT_EQ(installer::functions::extractFileDrive("\\\\server\\share"), "\\\\server\\share");
    EXPECT_EQ(installer::functions::extractFileDrive("\\a\\b"), "");
    EXPECT_EQ(installer::functions::extractFileDrive("relativ"), "");
    EXPECT_EQ(installer::functions::extractFileDrive(""), "");
}

// The caller owns the seed, and each call advances it to seed * 134775813 + 1, wrapping at 32
// bits. The result is the seed times the range, shifted right by 32, so it stays below the range.
// From 0 the seed becomes 1, then 134775814; times 10 both are still below 2^32, hence two zeros.
TEST(TextFunctions, RandomRepeatsItsSequence) {
    uint32_t seed = 0;
    EXPECT_EQ(installer::functions::nextRandom(seed, 10), 0); // seed 1: 1 * 10 >> 32
    EXPECT_EQ(seed, 1u);
    EXPECT_EQ(installer::functions::nextRandom(seed, 10), 0); // seed 134775814
    const int32_t third = installer::functions::nextRandom(seed, 1000);
    EXPECT_EQ(seed, 134775814u * 134775813u + 1u);
    // Widened to 64 bits before multiplying, since the result is taken from the upper half of the
    // product.
    EXPECT_EQ(third, int32_t((uint64_t(seed) * 1000) >> 32));
    // A second seed starting at 0 must reach the same third value, which shows that the sequence
    // depends on nothing but the seed.
    uint32_t again = 0;
    installer::functions::nextRandom(again, 10);
    installer::functions::nextRandom(again, 10);
    EXPECT_EQ(installer::functions::nextRandom(again, 1000), third);
}

TEST(TextFunctions, Md5InUpperCaseHex) {
    EXPECT_EQ(installer::functions::md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(installer::functions::md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

// Values beyond a byte wrap: chr(321) is character 65, "A", and in rgb(1, 2, 259) the last part
// counts as 3, giving 3 * 65536 + 2 * 256 + 1 = 197121. The two random calls give 0 and 0, as they
// do from seed 0 in the test above. A negative sleep must simply return.
TEST(UtilityFunctions, RunFromScripts) {
    const ScriptRun run =
        runScript("void main() {\n"
                  "messageBox(inttostr(0 - 42) + inttostr(7));\n"
                  "messageBox(chr(321) + chr(66));\n"
                  "messageBox(replace(\"aaa\", \"aa\", \"a\") + replace(\"x\", \"\", \"y\"));\n"
                  "messageBox(MD5(\"\"));\n"
                  "messageBox(inttostr(rgb(1, 2, 259)));\n"
                  "messageBox(inttostr(random(10)) + inttostr(random(10)));\n"
                  "int t; t = gettickcount(); sleep(1); sleep(0 - 5);\n"
                  "if ((gettickcount() - t) >= 0) messageBox(\"tick\");\n"
                  "messageBox(extractFileDrive(\"C:\\Programme\\Zorbel\"));\n"
                  "}");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output(), "-427|AB|ax|D41D8CD98F00B204E9800998ECF8427E|197121|00|tick|C:");
}

// A text is not converted to a number, even when it looks like one. The message names the
// parameter, i1.
TEST(UtilityFunctions, ArgumentsOfTheWrongTypeAreRuntimeErrors) {
    const ScriptRun run = runScript("void main() { messageBox(inttostr(\"7\")); }");
    EXPECT_EQ(run.error, "Laufzeitfehler im C-Interpreter:\rParameter i1 hat den falschen Typ.");
}

// The script counts the files and walks them from 1 to n, so the output follows the order in which
// they were packed. A missing path gives size 0 and an empty text, and a path that already carries
// an index counts 0 entries. Blanks inside the brackets are ignored, so file[ 3 ] and file[3] read
// the same content.
TEST(PackageFunctions, QueryTheLoadedPackage) {
    installer::package::PackageTree package;
    package.loadFromBytes(packagebytes::installerPackage("", {{"readme", "Hallo Welt"},
                                                              {"bild", QByteArray(1000, 'x')},
                                                              {"lang", QByteArray(300, 'L')}}));
    const ScriptRun run = runScript(
        "void main() { int i; int n; n = getTokenNumber(\"xml.binfiles.file\");\n"
        "for (i = 1; i < (n + 1); i++) messageBox(getStringFromXML(\"xml.binfiles.file[\" + "
        "inttostr(i) + \"].id\") + \"=\" + inttostr(getFileSizeFromXML(\"xml.binfiles.file[\" + "
        "inttostr(i) + \"].bin\")));\n"
        "messageBox(inttostr(getFileSizeFromXML(\"xml.fehlt.bin\")) + getStringFromXML(\"x.y\"));\n"
        "messageBox(inttostr(getTokenNumber(\"xml.binfiles.file[1]\")));\n"
        "string s; s = getStringFromXML(\"xml.binfiles.file[3].bin\"); if (s == "
        "getStringFromXML(\"xml.binfiles.file[ 3 ].bin\")) messageBox(\"gleich\"); }",
        &package);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output(), "readme=10|bild=1000|lang=300|0|0|gleich");
}

// Paths the package does not hold give empty texts, which used to reach memmove with no pointer
// (the sanitizer build reports that).
TEST(PackageFunctions, MissingPathsGiveEmptyTexts) {
    // The single file is empty, so file[1] exists without content while file[2] lies past the end.
    // Both, like the unknown names, must add nothing to s.
    installer::package::PackageTree package;
    package.loadFromBytes(packagebytes::installerPackage("", {{"leer", ""}}));
    const ScriptRun run = runScript(
        "void main() { string s; s = \"a\";\n"
        "s += getStringFromXML(\"xml.fehlt.id\"); s += getStringFromXML(\"xml.binfiles.fehlt\");\n"
        "s += getStringFromXML(\"xml.binfiles.file[1].bin\"); messageBox(s + \"|\" +\n"
        "getStringFromXML(\"fehlt\") + getStringFromXML(\"xml.binfiles.file[2].id\")); }",
        &package);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output(), "a|");
}

// An index past the end gives an empty text, but one that is not a number stops the script, even
// though this package holds no files. The message comes without the "Laufzeitfehler" heading that
// the wrong-type error carries.
TEST(PackageFunctions, IndexThatIsNoNumberEndsTheScript) {
    installer::package::PackageTree package;
    package.loadFromBytes(packagebytes::installerPackage("", {}));
    const ScriptRun run = runScript(
        "void main() { string s; s = getStringFromXML(\"xml.binfiles.file[x].id\"); }", &package);
    EXPECT_EQ(run.error, "'x' ist kein gültiger Integerwert");
}

} // namespace
