#pragma once

#include "installer/functions/UninstallList.h"
#include "installer/package/PackageReader.h"
#include "installer/script/MessageBox.h"
#include "installer/script/ScriptValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Runs a script's main the way the installer does, with the built-in functions that need no
// windows; messageBox texts and all other boxes are recorded instead of shown.
struct ScriptRun {
    bool started = false; // tokenized, parsed and checked
    std::vector<std::string> printed;
    std::vector<installer::script::Message> boxes;
    std::string error; // the runtime error that ended the run, or the error that stopped start-up
    std::optional<installer::script::ScriptValue> result;
    std::vector<std::string> uninstallLines;

    // The printed lines joined with "|".
    std::string output() const;
};

// With a step limit, the script may make that many loop passes and calls.
ScriptRun runScript(const std::string& source,
                    const installer::package::PackageTree* package = nullptr,
                    std::optional<std::uint64_t> stepLimit = std::nullopt);
