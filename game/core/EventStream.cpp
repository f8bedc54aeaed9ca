/*
 * Keeps observers as plain pointers in calling order; remove one before it is destroyed.
 */
#include "game/core/EventStream.h"

#include <algorithm>

namespace zorbel::core {

void EventStream::addObserver(EventObserver& observer) {
    observers_.push_back(&observer);
}

void EventStream::removeObserver(EventObserver& observer) {
    std::erase(observers_, &observer);
}

} // namespace zorbel::core
