/*
 * Takes in, finds and destroys the script's widgets and carries their events back to the script.
 * adopt enters a new widget in the table and hands it to a parent widget or to owned_; the host
 * functions then find it by name through entryOf or strictEntryOf, until freeObject or the
 * destructor ends it. Events come in through dispatchObjectEvent. A widget can be gone before its
 * entry is, so the lookups test the pointer as well as the entry.
 */
#include "installer/app/ScriptUi.h"

#include "installer/app/WidgetMessageBoxes.h"
#include "installer/functions/HostFunctions.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptText.h"
#include "widgets/LinkLabel.h"

#include <algorithm>

namespace installer::app {

namespace {

bool isContainer(ObjectKind kind) {
    return kind == ObjectKind::Form || kind == ObjectKind::Panel;
}

bool isOneOf(ObjectKind kind, std::initializer_list<ObjectKind> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

int extent(int32_t value) {
    // Used for positions as well as sizes: -5 becomes 0, and larger values stop at kMaxExtent.
    return std::clamp(value, 0, ScriptUi::kMaxExtent);
}

} // namespace

void throwInvalidCast() {
    throw script::ScriptRuntimeError("Ungültige Typumwandlung");
}

ScriptUi::ScriptUi(script::Interpreter& interpreter, const package::PackageTree& package,
                   FolderChooser& folderChooser, functions::HostFolders& hostFolders)
    : interpreter_(interpreter)
    , package_(package)
    , folderChooser_(folderChooser)
    , hostFolders_(hostFolders) {
    // Set for the LinkLabel class, not for a single label. The lambda captures nothing, so it
    // stays valid after this object is gone.
    widgets::LinkLabel::setErrorBox([](QWidget*, const QString& caption, const QString& text) {
        script::showMessage(
            {text.toStdString(), caption.toStdString(), script::MessageIcon::Error});
    });
}

QString ScriptUi::shown(std::string_view scriptBytes) const {
    return shown(script::scriptBytesToQString(scriptBytes));
}

ScriptUi::~ScriptUi() {
    // With the table emptied first, an event raised during the deletions finds no entry and calls
    // no script function.
    objects_.clear();
    // Deleting a parent deletes its children. A pointer whose widget is already gone is null, and
    // deleting null does nothing.
    for (const QPointer<QWidget>& object : owned_)
        delete object.data();
}

// Null for an unknown or deleted container; adopt then keeps the control without a parent and
// hidden.
QWidget* ScriptUi::containerNamed(const std::string& name) {
    ObjectEntry* entry = objects_.find(name);
    if (!entry || !entry->object)
        return nullptr;
    if (!isContainer(entry->kind))
        throw script::ScriptRuntimeError("Das Objekt " + name +
                                         " kann keine Steuerelemente aufnehmen.");
    return entry->object;
}

ObjectEntry& ScriptUi::adopt(QWidget* object, ObjectKind kind, functions::HostCall& call,
                             const char* parentArgument, const char* handlerArgument) {
    // Looking up the parent and adding to the table can both throw. Until the entry exists the
    // guard owns the widget, so a failed call deletes it.
    std::unique_ptr<QWidget> guard(object);
    QWidget* parent = parentArgument ? containerNamed(call.text(parentArgument)) : nullptr;
    const std::string handler = handlerArgument ? call.text(handlerArgument) : std::string();
    ObjectEntry& entry = objects_.add(object, kind, call.text("name"), handler);
    guard.release();

    object->setObjectName(QString::fromStdString(entry.objectName));
    // The parent comes before the geometry, whose position is relative to it, and before show,
    // because setParent hides the widget.
    if (parent)
        object->setParent(parent);
    else
        owned_.emplace_back(object);
    object->setGeometry(extent(call.integer("x")), extent(call.integer("y")),
                        extent(call.integer("b")), extent(call.integer("h")));
    // A control without a parent has nowhere to show; forms wait for showModal or showUnmodal.
    if (parent && kind != ObjectKind::Form)
        object->show();
    return entry;
}

// The lenient lookup: unknown name, deleted widget and unsuitable kind all give null, and the
// caller cannot tell them apart.
ObjectEntry* ScriptUi::entryOf(functions::HostCall& call, std::initializer_list<ObjectKind> kinds) {
    ObjectEntry* entry = objects_.find(call.text("name"));
    if (!entry || !entry->object || !isOneOf(entry->kind, kinds))
        return nullptr;
    return entry;
}

ObjectEntry* ScriptUi::strictEntryOf(functions::HostCall& call,
                                     std::initializer_list<ObjectKind> kinds) {
    ObjectEntry* entry = objects_.find(call.text("name"));
    if (!entry || !entry->object)
        return nullptr;
    // Only a living object of the wrong kind is an error here.
    if (!isOneOf(entry->kind, kinds))
        throwInvalidCast();
    return entry;
}

void ScriptUi::freeObject(ObjectEntry& entry) {
    // Copied out first, because removing the entries leaves the reference passed in invalid.
    QWidget* object = entry.object;
    objects_.removeWithChildren(object);
    // The object may be the one whose event is running right now: it goes once that is over.
    object->hide();
    object->deleteLater();
}

void ScriptUi::dispatchObjectEvent(QObject* sender) {
    const ObjectEntry* entry = objects_.find(sender);
    if (!entry || entry->handlerName.empty())
        return;
    // Copies, because the script function may create or free objects, which can move or remove the
    // entry while it runs.
    const std::string handler = entry->handlerName;
    const std::string name = entry->objectName;
    // A handler name without a matching script function is ignored.
    if (interpreter_.functionTable().find(handler) < 0)
        return;
    try {
        interpreter_.callFunction(handler, {script::ScriptValue::ofText(name)});
    } catch (const std::exception& error) {
        // The exception stops here because it must not pass through Qt's event handling. Unlike a
        // failure in main, it does not end the program.
        showRuntimeError(error);
    }
}

} // namespace installer::app
