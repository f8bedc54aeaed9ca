#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Text kept as a golden file and compared line by line.

inline std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines must be the golden file's; they are also written beside the test as
// NAME.actual.txt, for a diff when they are not.
inline void expectGoldenLines(const std::filesystem::path& golden, const std::string& name,
                              const std::vector<std::string>& actual) {
    std::ofstream out(name + ".actual.txt");
    for (const auto& line : actual)
        out << line << '\n';
    const auto expected = readLines(golden);
    ASSERT_FALSE(expected.empty()) << "no golden lines at " << golden;
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i)
        ASSERT_EQ(actual[i], expected[i]) << name << ": first difference at line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size()) << name;
}
