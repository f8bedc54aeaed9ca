#pragma once

#include "game/store/DataFolder.h"
#include "platform/RegistryHive.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Every case starts with an empty settings store and no data folder.
class FreshStoreTest : public testing::Test {
protected:
    void SetUp() override {
        QFile::remove(platform::registryFilePath(platform::RootKey::CurrentUser));
        QDir(zorbel::store::dataFolder()).removeRecursively();
    }
};
