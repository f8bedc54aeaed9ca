// The tokens a joining copy keeps to come back into a network game it lost.

#include "game/store/RejoinTokens.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using zorbel::store::RejoinTokens;

namespace {

// GoogleTest builds a new fixture for each test, so every case starts with an empty folder. The
// members depend on their order: path_ is made from dir_, and tokens_ from path_. The "runtime"
// subfolder does not exist yet, so the first keep() has to create it.
class RejoinTokensTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("runtime/zorbel-rejoin.json"));
    RejoinTokens tokens_{path_};
};

TEST_F(RejoinTokensTest, OneTokenPerLeaderAndName) {
    tokens_.keep(QStringLiteral("localhost 8888"), QStringLiteral("Anna"), "aa");
    tokens_.keep(QStringLiteral("localhost 8888"), QStringLiteral("Bert"), "bb");
    tokens_.keep(QStringLiteral("::1 8888"), QStringLiteral("Anna"), "cc");
    tokens_.keep(QStringLiteral("localhost 8888"), QStringLiteral("Anna"), "dd");
    // A second object on the same path has to get its answers from the file. The fourth keep()
    // matches the first in both leader and name, so "dd" replaces "aa"; the others differ in one
    // of the two and stay.
    const RejoinTokens again(path_);
    EXPECT_EQ(again.find(QStringLiteral("localhost 8888"), QStringLiteral("Anna")), "dd");
    EXPECT_EQ(again.find(QStringLiteral("localhost 8888"), QStringLiteral("Bert")), "bb");
    EXPECT_EQ(again.find(QStringLiteral("::1 8888"), QStringLiteral("Anna")), "cc");
    EXPECT_EQ(again.find(QStringLiteral("localhost 7777"), QStringLiteral("Anna")), std::nullopt);
}

// Copies of one user joining at once share the file: none loses its token to another's write.
TEST_F(RejoinTokensTest, CopiesKeepingTokensAtOnceLoseNone) {
    constexpr int kCopies = 8;
    {
        // The threads join when this vector is destroyed at the end of the block, so the checks
        // below run after the last write. Each thread ends with round 19, hence the expected "19".
        std::vector<std::jthread> copies;
        for (int copy = 0; copy < kCopies; ++copy) {
            copies.emplace_back([this, copy] {
                RejoinTokens own(path_);
                for (int round = 0; round < 20; ++round)
                    own.keep(QStringLiteral("localhost 8888"), QString::number(copy),
                             std::to_string(round));
            });
        }
    }
    for (int copy = 0; copy < kCopies; ++copy)
        EXPECT_EQ(tokens_.find(QStringLiteral("localhost 8888"), QString::number(copy)), "19")
            << "copy " << copy;
}

TEST_F(RejoinTokensTest, TheFileIsTheUsersAloneAndGoesWithTheLastToken) {
    tokens_.keep(QStringLiteral("host 1"), QStringLiteral("Anna"), "aa");
    // Qt reports the owner's rights a second time as those of the current user, so owner-only read
    // and write shows as four flags.
    EXPECT_EQ(QFile::permissions(path_), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadUser | QFileDevice::WriteUser);
    tokens_.forget(QStringLiteral("host 1"), QStringLiteral("Anna"));
    EXPECT_FALSE(QFile::exists(path_));
}

TEST_F(RejoinTokensTest, OnlyTheNewestAreKept) {
    // With kMaxTokens + 4 entries the four oldest, host 0 to host 3, must go; host 4 is the oldest
    // one left.
    for (int n = 0; n < RejoinTokens::kMaxTokens + 4; ++n)
        tokens_.keep(QStringLiteral("host %1").arg(n), QStringLiteral("Anna"), "t");
    EXPECT_EQ(tokens_.find(QStringLiteral("host 3"), QStringLiteral("Anna")), std::nullopt);
    EXPECT_EQ(tokens_.find(QStringLiteral("host 4"), QStringLiteral("Anna")), "t");
}

TEST_F(RejoinTokensTest, AFileThatIsNotOursHoldsNoToken) {
    const QByteArray contents[] = {
        "not json",
        "{\"leader\": \"host\"}",
        "[{\"leader\": \"host\", \"name\": \"Anna\"}]",
        "[{\"leader\": \"host\", \"name\": \"Anna\", \"token\": \"" +
            QByteArray(RejoinTokens::kMaxFileBytes, 'a') + "\"}]",
    };
    for (const QByteArray& content : contents) {
        // Creates the folder on the first pass; on later passes keep() also has to cope with the
        // foreign content of the pass before.
        tokens_.keep(QStringLiteral("other"), QStringLiteral("Bert"), "bb");
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // The last content is a complete entry for exactly this leader and name, so only its size
        // beyond kMaxFileBytes can make it count as none.
        EXPECT_EQ(tokens_.find(QStringLiteral("host"), QStringLiteral("Anna")), std::nullopt)
            << content.left(40).constData();
    }
}

} // namespace
