#pragma once

#include "platform/RegistryHive.h"
#include "game/store/DataFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Every case starts with an empty settings store and no data folder.
class FreshStoreTest : public testing::Test {
protected:
    void SetUp() override {
        QFile::remove(platform::registryFilePath(platform::RootKey::CurrentUser));
        QDir(store::dataFolder()).removeRecursively();
    }
};
