/*
 * Checks a store of named string values kept as text files, one for each root key, by comparing
 * what the calls return with the bytes left on disk. A test starts with no file for either root,
 * fills one through writeRegistryString or, where exact bytes matter, through writeHiveFile, and
 * looks at the result through the read functions, a freshly loaded RegistryHive or hiveFile. The
 * two files named by registryFilePath are the state all of this shares, so tests must not run side
 * by side on the same paths. Whatever lies at those paths is deleted and rewritten, so they must
 * point at a place that may be lost.
 */
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class RegistryTest : public testing::Test {
protected:
    // Clears up before a test and not after it, so a test that stopped halfway cannot spoil the
    // next one, and the last test's files stay behind. QFile::remove only returns false when there
    // is no file, which is the usual case and is ignored.
    void SetUp() override {
        for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine})
            QFile::remove(registryFilePath(root));
    }
};

const QString kGameKey = QStringLiteral("Software\\Ostrak-Software\\Wimbo98\\Daten");

// Replaces the whole file with the given bytes. It opens without QIODevice::Text, so "\r\n" and
// bytes that are not UTF-8 arrive unchanged. The QFile closes on return, which flushes the bytes
// before a test reads them. A failed ASSERT leaves only this helper, not the calling test.
void writeHiveFile(RootKey root, const QByteArray& bytes) {
    const QString path = registryFilePath(root);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Gives an empty array both for a missing file and for an empty one; a test that must tell them
// apart has to ask whether the file exists.
QByteArray hiveFile(RootKey root) {
    QFile file(registryFilePath(root));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(RegistryTest, NamesAndKeyPathsCompareWithoutCase) {
    ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, kGameKey, "entfernungZ", "154"));
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, kGameKey, "entfernungz"), "154");
    // Differs from kGameKey in case and in its leading backslash, and neither may matter.
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser,
                                 "\\SOFTWARE\\ostrak-software\\Wimbo98\\Daten", "ENTFERNUNGZ"),
              "154");

    // A write under another spelling replaces the value and keeps the first spelling.
    ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, kGameKey, "ENTFERNUNGZ", "300"));
    // Loads the hive from disk again, so this is the spelling in the file. One name in the list
    // also shows that no second line was added.
    EXPECT_EQ(RegistryHive::load(RootKey::CurrentUser).valueNames(kGameKey),
              QStringList{"entfernungZ"});
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, kGameKey, "entfernungZ"), "300");
}

TEST_F(RegistryTest, RootKeysAreSeparateFiles) {
    ASSERT_TRUE(writeRegistryString(RootKey::LocalMachine, "\\Software\\X", "Name", "machine"));
    EXPECT_TRUE(keyExists(RootKey::LocalMachine, "Software\\X"));
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, "Software\\X"));
    // Neither this read nor the keyExists above may create the current user's file, which the last
    // check relies on.
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, "Software\\X", "Name"), std::nullopt);
    EXPECT_TRUE(QFile::exists(registryFilePath(RootKey::LocalMachine)));
    EXPECT_FALSE(QFile::exists(registryFilePath(RootKey::CurrentUser)));
}

TEST_F(RegistryTest, RootNamesAreExact) {
    EXPECT_EQ(rootKeyFromName("HKEY_LOCAL_MACHINE"), RootKey::LocalMachine);
    EXPECT_EQ(rootKeyFromName("HKEY_CURRENT_USER"), RootKey::CurrentUser);
    // Unlike key paths and value names, root names are matched with case.
    EXPECT_EQ(rootKeyFromName("hkey_local_machine"), std::nullopt);
}

TEST_F(RegistryTest, ValuesSurviveTheFileWithAnyCharacters) {
    // Holds what the file format itself uses: quotes, backslashes, "=", brackets and a line break.
    // Written raw, the line break would cut the value's line in two.
    const QString awkward = QStringLiteral("a \"quoted\" C:\\Pfad\\ä\r\nzweite Zeile = [x]");
    ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, "Software\\Y", "we\"ird=name", awkward));
    // Deleting a name that is not there reports false and must leave the key's other value alone,
    // which the read below confirms.
    EXPECT_FALSE(deleteRegistryValue(RootKey::CurrentUser, "Software\\Y", "missing"));
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, "Software\\Y", "WE\"IRD=NAME"), awkward);
}

TEST_F(RegistryTest, DamagedLinesAreSkipped) {
    // "orphan" stands before any key header and belongs to no key. In the line "unterminated="2
    // the name closes at the second quote, so a 2 stands where "=" is expected. "trailing" has
    // text after its closing quote. "also good" comes last to show that reading goes on after bad
    // lines.
    const RegistryHive hive = RegistryHive::fromBytes("\"orphan\"=\"x\"\n"
                                                      "[Software\\Z]\n"
                                                      "\"good\"=\"1\"\n"
                                                      "\"unterminated=\"2\n"
                                                      "garbage\n"
                                                      "\"trailing\"=\"3\"junk\n"
                                                      "\"also good\"=\"4\"\n");
    EXPECT_EQ(hive.valueNames("Software\\Z"), (QStringList{"good", "also good"}));
    // The orphan value must not bring a key with an empty path into being.
    EXPECT_FALSE(hive.hasKey(""));
}

TEST_F(RegistryTest, DeleteRemovesOnlyThatValue) {
    writeRegistryString(RootKey::CurrentUser, kGameKey, "a", "1");
    writeRegistryString(RootKey::CurrentUser, kGameKey, "b", "2");
    EXPECT_TRUE(deleteRegistryValue(RootKey::CurrentUser, kGameKey, "A"));
    EXPECT_EQ(RegistryHive::load(RootKey::CurrentUser).valueNames(kGameKey), QStringList{"b"});
}

// A hand-edited file: comments, a line the reader does not understand, Windows line ends and
// bytes that are not UTF-8 (Latin-1 "ü" and "ä"). Writes change only the lines they concern.
TEST_F(RegistryTest, WritesKeepEveryLineAndByteTheyDoNotChange) {
    // The last line has no line end and only the "width" line ends in "\r\n"; both matter for the
    // result expected below.
    const QByteArray edited = "; von Hand bearbeitet\n"
                              "[Software\\Ostrak-Software\\Wimbo98\\Daten]\n"
                              "# Kommentar im Schl\xfcssel\n"
                              "\"spieler1\"=\"J\xfcrgen\"\n"
                              "\"width\"=\"700\"\r\n"
                              "kaputte Zeile = ohne Anf\xfchrungszeichen\n"
                              "\"alt\"=\"weg\"\n"
                              "\n"
                              "[Software\\Andere\xe4]\n"
                              "\"x\"=\"1\"";
    writeHiveFile(RootKey::CurrentUser, edited);

    // The line is found without regard to case and keeps its own spelling and "\r\n"; only 700
    // becomes 800.
    ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, kGameKey, "WIDTH", "800"));
    // The lone byte 0xFC in the file is not valid UTF-8, so the old line does not read as this
    // name. The line is therefore written anew in UTF-8, with 0xC3 0xBC for the "ü".
    ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, kGameKey, "spieler1", "J\u00fcrgen"));
    // A new value goes below the lines its key already has, but above the blank line that parts it
    // from the next key.
    ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, kGameKey, "height", "600"));
    ASSERT_TRUE(deleteRegistryValue(RootKey::CurrentUser, kGameKey, "alt"));
    // A new key goes to the end of the file. The unfinished last line first gets its line end,
    // then a blank line and the header follow.
    ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, "Software\\Neu", "n", "2"));

    EXPECT_EQ(hiveFile(RootKey::CurrentUser),
              QByteArray("; von Hand bearbeitet\n"
                         "[Software\\Ostrak-Software\\Wimbo98\\Daten]\n"
                         "# Kommentar im Schl\xfcssel\n"
                         "\"spieler1\"=\"J\xc3\xbcrgen\"\n"
                         "\"width\"=\"800\"\r\n"
                         "kaputte Zeile = ohne Anf\xfchrungszeichen\n"
                         "\"height\"=\"600\"\n"
                         "\n"
                         "[Software\\Andere\xe4]\n"
                         "\"x\"=\"1\"\n"
                         "\n"
                         "[Software\\Neu]\n"
                         "\"n\"=\"2\"\n"));
}

TEST_F(RegistryTest, AValueReadBackUnchangedKeepsItsBytes) {
    const QByteArray edited = "[Software\\X]\n\"name\"=\"Ren\xe9\"\n";
    writeHiveFile(RootKey::CurrentUser, edited);
    const std::optional<QString> read =
        readRegistryString(RootKey::CurrentUser, "Software\\X", "name");
    ASSERT_TRUE(read);
    // The byte 0xE9 is not valid UTF-8 here, so encoding the decoded text again would not give it
    // back. The bytes survive only because writing the value a line already reads as leaves that
    // line alone.
    ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, "Software\\X", "name", *read));
    EXPECT_EQ(hiveFile(RootKey::CurrentUser), edited);
}

// A name set twice in a file reads as its last line; a write changes that line and a delete
// removes both, so neither comes back on the next read.
TEST_F(RegistryTest, ANameGivenTwiceReadsAndWritesItsLastLine) {
    writeHiveFile(RootKey::CurrentUser, "[K]\n\"a\"=\"1\"\n\"A\"=\"2\"\n");
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, "K", "a"), "2");
    ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, "K", "a", "3"));
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, "K", "A"), "3");
    // Both lines count as one name, listed in the spelling of the first.
    EXPECT_EQ(RegistryHive::load(RootKey::CurrentUser).valueNames("K"), QStringList{"a"});
    ASSERT_TRUE(deleteRegistryValue(RootKey::CurrentUser, "K", "a"));
    // Had the delete taken only the last line, "1" from the first would show up here.
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, "K", "a"), std::nullopt);
}

TEST_F(RegistryTest, AKeyPathWithALineBreakIsRefused) {
    // Put into a header as it is, this path would break after "Software\A" and leave a second line
    // starting with "[B]", which could pass for a key of its own.
    EXPECT_FALSE(writeRegistryString(RootKey::CurrentUser, "Software\\A\n[B]", "n", "1"));
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, "Software\\A\n[B]"));
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, "B"));
}

TEST_F(RegistryTest, DeletingAKeyKeepsTheKeysBelowAndBesideIt) {
    writeRegistryString(RootKey::CurrentUser, "Software\\Firma\\Spiel", "Ordner", "x");
    writeRegistryString(RootKey::CurrentUser, "Software\\Firma\\Spiel\\Daten", "a", "1");
    writeRegistryString(RootKey::CurrentUser, "Software\\Firma\\Anderes", "b", "2");
    // Deleting is not recursive: the key goes with its own values, while "Spiel\Daten" stays
    // although its parent is gone.
    EXPECT_TRUE(deleteRegistryKey(RootKey::CurrentUser, "\\SOFTWARE\\firma\\Spiel"));
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, "Software\\Firma\\Spiel"));
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, "Software\\Firma\\Spiel\\Daten", "a"), "1");
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, "Software\\Firma\\Anderes", "b"), "2");
    // The key below does not make its parent exist, so a second delete finds nothing and reports
    // false.
    EXPECT_FALSE(deleteRegistryKey(RootKey::CurrentUser, "Software\\Firma\\Spiel"));
}

// What an install writes and its removal takes away leaves the file byte for byte as it was.
TEST_F(RegistryTest, AddingAKeyAndDeletingItLeavesTheFileAsItWas) {
    const QByteArray edited =
        "; eigene Zeile\n[Software\\A]\n\"a\"=\"1\"\n\n[Software\\B]\n\"b\"=\"2\"\n";
    // One key beside the existing ones and one below an existing key. Any blank line put in to set
    // the new key apart has to go with it, or the bytes would differ.
    for (const char* added : {"Software\\Neu", "Software\\A\\Unter"}) {
        SCOPED_TRACE(added);
        writeHiveFile(RootKey::CurrentUser, edited);
        ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, added, "Ordner", "x"));
        ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, added, "Version", "1.0"));
        ASSERT_TRUE(deleteRegistryKey(RootKey::CurrentUser, added));
        EXPECT_EQ(hiveFile(RootKey::CurrentUser), edited);
    }
}

// Taking away the last key leaves no file behind; a file with lines of its own stays.
TEST_F(RegistryTest, AHiveLeftWithoutKeysIsNoFile) {
    const struct {
        const char* before; // nullptr: no file
        bool fileStays;
    } cases[] = {{nullptr, false}, {"", false}, {"; eigene Zeile\n", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "(none)");
        // SetUp runs once for the whole test, so each case has to clear away the file of the one
        // before.
        QFile::remove(registryFilePath(RootKey::LocalMachine));
        if (c.before)
            writeHiveFile(RootKey::LocalMachine, c.before);
        ASSERT_TRUE(writeRegistryString(RootKey::LocalMachine, "Software\\Neu", "Ordner", "x"));
        ASSERT_TRUE(writeRegistryString(RootKey::LocalMachine, "Software\\Neu\\Unter", "a", "1"));
        // Leaves "Unter" as a header without values, so that deleting its parent next tests
        // whether an empty key still holds the file.
        ASSERT_TRUE(deleteRegistryValue(RootKey::LocalMachine, "Software\\Neu\\Unter", "a"));
        ASSERT_TRUE(deleteRegistryKey(RootKey::LocalMachine, "Software\\Neu"));
        EXPECT_TRUE(QFileInfo::exists(registryFilePath(RootKey::LocalMachine)))
            << "a key without values is still a key";
        ASSERT_TRUE(deleteRegistryKey(RootKey::LocalMachine, "Software\\Neu\\Unter"));
        // An empty file that was there before goes as well; only the one with a comment line
        // stays, and it must match its old bytes.
        EXPECT_EQ(QFileInfo::exists(registryFilePath(RootKey::LocalMachine)), c.fileStays);
        if (c.fileStays) {
            EXPECT_EQ(hiveFile(RootKey::LocalMachine), c.before);
        }
    }
}
