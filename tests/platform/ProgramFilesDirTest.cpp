/*
 * Checks how programFilesDir() uses the machine-wide registry root: with no value stored it
 * returns the user's program folder and stores that as the value, and a stored value comes back as
 * it is. If the key cannot be opened, the result is empty. The fixture deletes the registry file
 * around each test, so no value carries over.
 */
#include "platform/ProgramFilesDir.h"

#include "platform/Registry.h"
#include "platform/ScriptPath.h"
#include "platform/ShellFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class ProgramFilesDirTest : public testing::Test {
protected:
    void SetUp() override { QFile::remove(registryFilePath(RootKey::LocalMachine)); }
    void TearDown() override {
        // The unwritable-folder test takes write permission away, and without it the file below
        // could not be deleted.
        QFile::setPermissions(registryFolder(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(registryFilePath(RootKey::LocalMachine));
    }
    static QString registryFolder() {
        return QFileInfo(registryFilePath(RootKey::LocalMachine)).absolutePath();
    }
};

} // namespace

TEST_F(ProgramFilesDirTest, FirstUseProvidesTheUsersProgramFolderInScriptForm) {
    const QString expected = scriptPathFromNative(userProgramsFolder());
    EXPECT_EQ(programFilesDir(), expected);
    EXPECT_FALSE(expected.contains(u'/'));
    EXPECT_EQ(nativePathFromScript(expected), userProgramsFolder());
    EXPECT_EQ(readRegistryString(RootKey::LocalMachine, kProgramFilesKey, kProgramFilesValue),
              expected);
}

TEST_F(ProgramFilesDirTest, AValueSetByTheUserIsKept) {
    ASSERT_TRUE(writeRegistryString(RootKey::LocalMachine, kProgramFilesKey, kProgramFilesValue,
                                    "\\opt\\programme"));
    EXPECT_EQ(programFilesDir(), "\\opt\\programme");
}

TEST_F(ProgramFilesDirTest, AnUnwritableRegistryCannotOpenTheKey) {
    // SetUp removes only the file, so the folder may not exist yet.
    QDir().mkpath(registryFolder());
    QFile::setPermissions(registryFolder(), QFile::ReadOwner | QFile::ExeOwner);
    // Root, for one, writes regardless of the mode bits, so the key would open.
    if (QFileInfo(registryFolder()).isWritable())
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(programFilesDir(), std::nullopt);
}
