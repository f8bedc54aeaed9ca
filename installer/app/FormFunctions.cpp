#include "installer/app/DialogFunctions.h"
#include "installer/app/ScriptWidgets.h"
#include "installer/app/WindowPlacement.h"

namespace installer {
namespace {

using Result = std::optional<ScriptValue>;

ScriptForm* formOf(ScriptUi& ui, HostCall& call) {
    ObjectEntry* entry = ui.strictEntryOf(call, {ObjectKind::Form});
    return entry ? static_cast<ScriptForm*>(entry->object.data()) : nullptr;
}

} // namespace

void defineFormFunctions(HostFunctions& host, ScriptUi& ui) {
    host.define(Builtin::ShowModal, [&ui](HostCall& call) -> Result {
        if (ScriptForm* form = formOf(ui, call))
            form->exec();
        return std::nullopt;
    });
    host.define(Builtin::ShowUnmodal, [&ui](HostCall& call) -> Result {
        if (ScriptForm* form = formOf(ui, call))
            form->show();
        return std::nullopt;
    });
    host.define(Builtin::CloseForm, [&ui](HostCall& call) -> Result {
        if (ScriptForm* form = formOf(ui, call))
            form->close();
        return std::nullopt;
    });
    host.define(Builtin::CenterForm, [&ui](HostCall& call) -> Result {
        if (ScriptForm* form = formOf(ui, call))
            centerOnScreen(form);
        return std::nullopt;
    });
    host.define(Builtin::Repaint, [&ui](HostCall& call) -> Result {
        if (ObjectEntry* entry = ui.entryOf(call, {ObjectKind::Form}))
            entry->object->repaint();
        return std::nullopt;
    });
    host.define(Builtin::FreeObject, [&ui](HostCall& call) -> Result {
        ObjectEntry* entry = ui.objects().find(call.text("name"));
        if (entry && entry->object)
            ui.freeObject(*entry);
        return std::nullopt;
    });
}

} // namespace installer
