#pragma once

#include "installer/script/RuntimeError.h"

#include <cstdint>
#include <limits>

namespace installer::script {

// How many more loop passes and calls a script may make. Without a limit the count never runs
// out; over its limit a script ends with a runtime error.
class StepBudget {
public:
    void setLimit(uint64_t steps) { left_ = steps; }

    void take(const SyntaxNode* at) {
        if (left_ == 0)
            throwInterpreterError("Zu viele Schritte", at);
        --left_;
    }

private:
    uint64_t left_ = std::numeric_limits<uint64_t>::max();
};

} // namespace installer::script
