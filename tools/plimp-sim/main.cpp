/*
 * Runs the simulation from the command line: options are parsed first, then an optional saved
 * position is loaded, the trace file is opened, the games are played and a summary is printed. Bad
 * options end with code 2; a file that cannot be used or games left unfinished end with code 1.
 */
#include "game/store/SavedGame.h"
#include "tools/plimp-sim/SimOptions.h"
#include "tools/plimp-sim/Simulation.h"

#include <QString>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>

namespace {

// The game's own reading of the file, so that a file the game refuses is refused here with the
// same message.
std::optional<zorbel::core::GameState> loadPosition(const std::string& path) {
    zorbel::core::GameState position;
    const zorbel::store::SavedGameResult loaded =
        zorbel::store::readSavedGame(QString::fromLocal8Bit(path), position);
    // The message's carriage returns become newlines so that its lines show separately on a
    // terminal.
    if (!loaded.ok) {
        std::cerr << "plimp-sim: "
                  << QString(loaded.message.text).replace(u'\r', u'\n').toStdString() << "\n";
        return std::nullopt;
    }
    return position;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = plimpsim::parseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "plimp-sim: " << error << "\n" << plimpsim::usageText();
        return 2;
    }
    if (options->help) {
        std::cout << plimpsim::usageText();
        return 0;
    }
    plimpsim::SimOptions run = *options;
    // Tests the flag rather than the value, so any seed the user names, 0 included, is kept.
    // Storing the clock value in run lets the summary see the seed that was used.
    if (!run.seedGiven)
        run.seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::optional<zorbel::core::GameState> position;
    if (!run.loadFile.empty()) {
        position = loadPosition(run.loadFile);
        if (!position)
            return 1;
    }

    // Opened after the position has loaded, so a refused save does not truncate an existing trace,
    // and before the games, so a bad path fails at once.
    std::ofstream traceFile;
    if (!run.traceFile.empty()) {
        traceFile.open(run.traceFile, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            std::cerr << "plimp-sim: cannot write the trace file " << run.traceFile << "\n";
            return 1;
        }
    }
    const plimpsim::SimResult result = plimpsim::runSimulation(
        run, traceFile.is_open() ? &traceFile : nullptr, position ? &*position : nullptr);
    if (position)
        plimpsim::printPositionSummary(std::cout, run, *position, result);
    else
        plimpsim::printSummary(std::cout, run, result);
    if (traceFile.is_open()) {
        // Closing writes out what is still buffered, so a full disk may only show in the stream
        // state after this call.
        traceFile.close();
        if (!traceFile) {
            std::cerr << "plimp-sim: writing the trace file " << run.traceFile << " failed\n";
            return 1;
        }
    }
    if (result.unfinishedGames > 0) {
        std::cerr << "plimp-sim: " << result.unfinishedGames << " games did not finish\n";
        return 1;
    }
    return 0;
}
