#pragma once

#include "installer/script/RuntimeError.h"

#include <cstdint>
#include <limits>

namespace installer {

// How many more loop passes and calls a script may make. Without a limit the count never runs
// out; over its limit a script ends with a runtime error.
class StepBudget {
public:
    void setLimit(uint64_t steps) { m_left = steps; }

    void take(const SyntaxNode* at) {
        if (m_left == 0)
            throwInterpreterError("Zu viele Schritte", at);
        --m_left;
    }

private:
    uint64_t m_left = std::numeric_limits<uint64_t>::max();
};

} // namespace installer
