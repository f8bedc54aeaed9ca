/*
 * Connects the script's window calls to the widgets that the object table holds under the script's
 * names. Each handler looks its object up at call time, so a name without an entry, or one whose
 * widget is gone, is passed over and the script runs on. None of them gives the script a value.
 */
#include "installer/app/DialogFunctions.h"
#include "installer/app/ScriptWidgets.h"
#include "installer/app/WindowPlacement.h"

namespace installer::app {

namespace {

using Result = std::optional<script::ScriptValue>;

// Naming an object of another kind is a script error raised by strictEntryOf, not a null result.
// The cast relies on the kind Form being given to ScriptForm widgets alone.
ScriptForm* formOf(ScriptUi& ui, functions::HostCall& call) {
    ObjectEntry* entry = ui.strictEntryOf(call, {ObjectKind::Form});
    return entry ? static_cast<ScriptForm*>(entry->object.data()) : nullptr;
}

} // namespace

void defineFormFunctions(functions::HostFunctions& host, ScriptUi& ui) {
    host.define(functions::Builtin::ShowModal, [&ui](functions::HostCall& call) -> Result {
        if (ScriptForm* form = formOf(ui, call))
            form->exec();
        return std::nullopt;
    });
    host.define(functions::Builtin::ShowUnmodal, [&ui](functions::HostCall& call) -> Result {
        if (ScriptForm* form = formOf(ui, call))
            form->show();
        return std::nullopt;
    });
    host.define(functions::Builtin::CloseForm, [&ui](functions::HostCall& call) -> Result {
        if (ScriptForm* form = formOf(ui, call))
            form->close();
        return std::nullopt;
    });
    host.define(functions::Builtin::CenterForm, [&ui](functions::HostCall& call) -> Result {
        if (ScriptForm* form = formOf(ui, call))
            centerOnScreen(form);
        return std::nullopt;
    });
    host.define(functions::Builtin::Repaint, [&ui](functions::HostCall& call) -> Result {
        // entryOf, not strictEntryOf: an object that is not a form is ignored here.
        if (ObjectEntry* entry = ui.entryOf(call, {ObjectKind::Form}))
            entry->object->repaint();
        return std::nullopt;
    });
    host.define(functions::Builtin::FreeObject, [&ui](functions::HostCall& call) -> Result {
        // Objects of any kind can be freed, so the table is asked directly. freeObject removes the
        // entry, which must not be used afterwards.
        ObjectEntry* entry = ui.objects().find(call.text("name"));
        if (entry && entry->object)
            ui.freeObject(*entry);
        return std::nullopt;
    });
}

} // namespace installer::app
