#pragma once

#include <utility>

namespace widgets {

// Stores a property's new value; true when it differs from the old one, so the control repaints.
template <typename T, typename U> bool changeProperty(T& member, U&& value) {
    if (member == value)
        return false;
    member = std::forward<U>(value);
    return true;
}

} // namespace widgets
