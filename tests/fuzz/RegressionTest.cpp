/*
 * Runs the fuzz targets as ordinary googletest cases, without a fuzzing engine. The suite is
 * parameterised with the range from fuzzTargets, so a target added there gets both tests without a
 * change here. The return value of a target is ignored; the checks on an input are those inside
 * the target itself.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using zorbel::fuzz::FuzzTarget;

namespace {

QString targetName(const FuzzTarget& target) {
    return QString::fromUtf8(target.name.data(), static_cast<qsizetype>(target.name.size()));
}

void replay(const FuzzTarget& target, const QByteArray& input) {
    target.fuzzOne(reinterpret_cast<const std::uint8_t*>(input.constData()),
                   static_cast<std::size_t>(input.size()));
}

class FuzzTargetTest : public testing::TestWithParam<FuzzTarget> {
protected:
    // Runs once before the first case, so the environment is ready when seeds are built or inputs
    // replayed.
    static void SetUpTestSuite() { zorbel::fuzz::prepareFuzzEnvironment(); }
};

// The seeds are what fuzzing starts from: each target takes them, and the empty input too.
TEST_P(FuzzTargetTest, TakesItsSeeds) {
    const std::vector<QByteArray> seeds = GetParam().seeds();
    EXPECT_FALSE(seeds.empty());
    for (const QByteArray& seed : seeds)
        replay(GetParam(), seed);
    replay(GetParam(), {});
}

// Every input that once broke the target (a crash, a sanitizer report, a hang) stays fixed.
TEST_P(FuzzTargetTest, ReplaysItsRegressions) {
    const QDir folder(QStringLiteral(ZORBEL_FUZZ_REGRESSIONS) + u'/' + targetName(GetParam()));
    // A folder that does not exist lists no files, so a target without regressions passes. Sorting
    // by name keeps the order the same on each run.
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        replay(GetParam(), file.readAll());
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FuzzTargetTest,
                         testing::ValuesIn(zorbel::fuzz::fuzzTargets().begin(),
                                           zorbel::fuzz::fuzzTargets().end()),
                         [](const testing::TestParamInfo<FuzzTarget>& info) {
                             // Becomes part of the test's name, so target names must be unique and
                             // consist of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace
