/*
 * Declares a pair of functions for each fuzz target: one runs a single input, the other returns
 * the inputs to start from. The run functions share one signature, the same as libFuzzer's entry
 * point, so a table can hold them side by side.
 */
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

// Each target's entry point and seeds, one pair per file of the same name.
namespace zorbel::fuzz {

// The input may be empty: the replay test passes one to each target.
int fuzzSavedGame(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> savedGameSeeds();

int fuzzHighScores(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> highScoreSeeds();

int fuzzStatistics(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> statisticsSeeds();

// Replaces the current user's registry file, so runs in parallel need separate environments.
int fuzzRegistry(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> registrySeeds();

int fuzzPictureCache(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> pictureCacheSeeds();

int fuzzPictureFile(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> pictureFileSeeds();

int fuzzWaveFile(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> waveFileSeeds();

// The first byte sets the capacity, the rest are operations.
int fuzzRingBuffer(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> ringBufferSeeds();

int fuzzNetFrames(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> netFramesSeeds();

int fuzzNetClient(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> netClientSeeds();

int fuzzNetLeader(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> netLeaderSeeds();

int fuzzPackage(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> packageSeeds();

int fuzzScriptText(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> scriptTextSeeds();

// Goes further than fuzzScriptText: a script that starts and has a main is also executed.
int fuzzScriptRun(const std::uint8_t* data, std::size_t size);
std::vector<QByteArray> scriptRunSeeds();

} // namespace zorbel::fuzz
