#pragma once

#include <QByteArray>
#include <vector>

namespace zorbel::fuzz {

// Install scripts of the project and a few that reach the corners of the language.
std::vector<QByteArray> scriptSeeds();

// Message boxes of the parser, the check and the script answer "No" without a word.
void silenceMessageBoxes();

} // namespace zorbel::fuzz
