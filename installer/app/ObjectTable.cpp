/*
 * Keeps the script's named widgets in one vector without owning them: an entry holds a QPointer,
 * which turns null when its widget is deleted. Pointers and references from add and find hold only
 * until the next add or removal, because the vector may then move its elements.
 */
#include "installer/app/ObjectTable.h"

#include "installer/script/RuntimeError.h"

#include <algorithm>

namespace installer::app {

ObjectEntry& ObjectTable::add(QWidget* object, ObjectKind kind, std::string_view objectName,
                              std::string_view handlerName) {
    // The 1000th object still fits; the next one throws before the table changes.
    if (count() >= kCapacity)
        throw script::ScriptRuntimeError("Zu viele Objekte: höchstens " +
                                         std::to_string(kCapacity) + " sind möglich.");
    entries_.push_back({object, kind, cutName(handlerName), cutName(objectName)});
    return entries_.back();
}

ObjectEntry* ObjectTable::find(std::string_view objectName) {
    const auto at = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const ObjectEntry& e) { return e.objectName == objectName; });
    return at == entries_.end() ? nullptr : &*at;
}

ObjectEntry* ObjectTable::find(const QObject* object) {
    const auto at = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const ObjectEntry& e) { return e.object == object; });
    return at == entries_.end() ? nullptr : &*at;
}

void ObjectTable::removeWithChildren(const QWidget* object) {
    // Entries whose widget is gone are swept out too, and testing for them first keeps null away
    // from isAncestorOf. The object itself must still be alive with its children attached.
    std::erase_if(entries_, [object](const ObjectEntry& e) {
        return !e.object || e.object == object || object->isAncestorOf(e.object);
    });
}

} // namespace installer::app
