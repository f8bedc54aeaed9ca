#include "platform/Registry.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class RegistryTest : public testing::Test {
protected:
    void SetUp() override {
        for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine})
            QFile::remove(registryFilePath(root));
    }
};

const QString kGameKey = QStringLiteral("Software\\Ostrak-Software\\Wimbo98\\Daten");

} // namespace

TEST_F(RegistryTest, NamesAndKeyPathsCompareWithoutCase) {
    ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, kGameKey, "entfernungZ", "154"));
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, kGameKey, "entfernungz"), "154");
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser,
                                 "\\SOFTWARE\\ostrak-software\\Wimbo98\\Daten", "ENTFERNUNGZ"),
              "154");

    // A write under another spelling replaces the value and keeps the first spelling.
    ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, kGameKey, "ENTFERNUNGZ", "300"));
    EXPECT_EQ(RegistryHive::load(RootKey::CurrentUser).valueNames(kGameKey),
              QStringList{"entfernungZ"});
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, kGameKey, "entfernungZ"), "300");
}

TEST_F(RegistryTest, RootKeysAreSeparateFiles) {
    ASSERT_TRUE(writeRegistryString(RootKey::LocalMachine, "\\Software\\X", "Name", "machine"));
    EXPECT_TRUE(keyExists(RootKey::LocalMachine, "Software\\X"));
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, "Software\\X"));
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, "Software\\X", "Name"), std::nullopt);
    EXPECT_TRUE(QFile::exists(registryFilePath(RootKey::LocalMachine)));
    EXPECT_FALSE(QFile::exists(registryFilePath(RootKey::CurrentUser)));
}

TEST_F(RegistryTest, RootNamesAreExact) {
    EXPECT_EQ(rootKeyFromName("HKEY_LOCAL_MACHINE"), RootKey::LocalMachine);
    EXPECT_EQ(rootKeyFromName("HKEY_CURRENT_USER"), RootKey::CurrentUser);
    EXPECT_EQ(rootKeyFromName("hkey_local_machine"), std::nullopt);
}

TEST_F(RegistryTest, ValuesSurviveTheFileWithAnyCharacters) {
    const QString awkward = QStringLiteral("a \"quoted\" C:\\Pfad\\ä\r\nzweite Zeile = [x]");
    ASSERT_TRUE(writeRegistryString(RootKey::CurrentUser, "Software\\Y", "we\"ird=name", awkward));
    EXPECT_FALSE(deleteRegistryValue(RootKey::CurrentUser, "Software\\Y", "missing"));
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, "Software\\Y", "WE\"IRD=NAME"), awkward);
}

TEST_F(RegistryTest, DamagedLinesAreSkipped) {
    const RegistryHive hive = RegistryHive::fromText("\"orphan\"=\"x\"\n"
                                                     "[Software\\Z]\n"
                                                     "\"good\"=\"1\"\n"
                                                     "\"unterminated=\"2\n"
                                                     "garbage\n"
                                                     "\"trailing\"=\"3\"junk\n"
                                                     "\"also good\"=\"4\"\n");
    EXPECT_EQ(hive.valueNames("Software\\Z"), (QStringList{"good", "also good"}));
    EXPECT_FALSE(hive.hasKey(""));
}

TEST_F(RegistryTest, DeleteRemovesOnlyThatValue) {
    writeRegistryString(RootKey::CurrentUser, kGameKey, "a", "1");
    writeRegistryString(RootKey::CurrentUser, kGameKey, "b", "2");
    EXPECT_TRUE(deleteRegistryValue(RootKey::CurrentUser, kGameKey, "A"));
    EXPECT_EQ(RegistryHive::load(RootKey::CurrentUser).valueNames(kGameKey), QStringList{"b"});
}

TEST_F(RegistryTest, DeletingAKeyKeepsTheKeysBelowAndBesideIt) {
    writeRegistryString(RootKey::CurrentUser, "Software\\Firma\\Spiel", "Ordner", "x");
    writeRegistryString(RootKey::CurrentUser, "Software\\Firma\\Spiel\\Daten", "a", "1");
    writeRegistryString(RootKey::CurrentUser, "Software\\Firma\\Anderes", "b", "2");
    EXPECT_TRUE(deleteRegistryKey(RootKey::CurrentUser, "\\SOFTWARE\\firma\\Spiel"));
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, "Software\\Firma\\Spiel"));
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, "Software\\Firma\\Spiel\\Daten", "a"), "1");
    EXPECT_EQ(readRegistryString(RootKey::CurrentUser, "Software\\Firma\\Anderes", "b"), "2");
    EXPECT_FALSE(deleteRegistryKey(RootKey::CurrentUser, "Software\\Firma\\Spiel"));
}
