/*
 * Fills and reads list boxes for the script and ties script functions to object events. A handler
 * is only a name stored in the object's table entry; dispatchObjectEvent later finds the entry by
 * its widget and calls the function of that name. An entry has room for one name, so the click and
 * double-click setters overwrite each other and the last call counts.
 */
#include "installer/app/DialogFunctions.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptText.h"

#include <QListWidget>

namespace installer::app {

namespace {

using Result = std::optional<script::ScriptValue>;

// Dynamic property that marks a list whose double-click signal is already connected. Without it,
// setting the handler twice would run the script function twice for each double click.
constexpr const char* kDoubleClickWired = "installerDoubleClickWired";

} // namespace

void defineListAndEventFunctions(functions::HostFunctions& host, ScriptUi& ui) {
    host.define(functions::Builtin::SetListBoxArray, [&ui](functions::HostCall& call) -> Result {
        ObjectEntry* entry = ui.strictEntryOf(call, {ObjectKind::ListBox});
        script::ScriptValue* array = call.interpreter().findVariable(&call.arguments(), "array");
        if (!entry || !array || !array->isArray || array->type != script::ValueType::String)
            return std::nullopt;
        auto* list = static_cast<QListWidget*>(entry->object.data());
        // Script arrays count from 1, and the loop stops at the first gap: with elements 1, 2 and
        // 4 set, only 1 and 2 are added. New items go after those already in the list.
        for (int32_t i = 1; i <= array->count && array->hasElement(i); ++i)
            list->addItem(script::scriptBytesToQString(array->textAt(i).view()));
        return std::nullopt;
    });
    host.define(functions::Builtin::GetListBoxCurrentItem, [&ui](functions::HostCall& call) {
        ObjectEntry* entry = ui.entryOf(call, {ObjectKind::ListBox});
        if (!entry)
            return script::ScriptValue::ofText({});
        auto* list = static_cast<QListWidget*>(entry->object.data());
        // A list can have a current row that is not selected, so only a selected current item
        // counts. Otherwise the row is -1 and the script gets the error ending in "(-1)".
        const int row =
            list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
        if (row < 0)
            throw script::ScriptRuntimeError("Listenindex überschreitet das Maximum (" +
                                             std::to_string(row) + ")");
        return script::ScriptValue::ofText(script::qStringToScriptBytes(list->item(row)->text()));
    });
    host.define(functions::Builtin::SetClickHandler, [&ui](functions::HostCall& call) -> Result {
        // Stores the name for an object of any kind without checking that the function exists. An
        // empty name switches the handler off.
        if (ObjectEntry* entry = ui.objects().find(call.text("name")))
            entry->handlerName = ObjectTable::cutName(call.text("ch"));
        return std::nullopt;
    });
    host.define(functions::Builtin::SetDoubleClickHandler,
                [&ui](functions::HostCall& call) -> Result {
                    ObjectEntry* entry = ui.objects().find(call.text("name"));
                    if (!entry)
                        return std::nullopt;
                    entry->handlerName = ObjectTable::cutName(call.text("dch"));
                    auto* list = qobject_cast<QListWidget*>(entry->object.data());
                    if (entry->kind == ObjectKind::ListBox && list &&
                        !list->property(kDoubleClickWired).toBool()) {
                        list->setProperty(kDoubleClickWired, true);
                        // The list is also the context object, so Qt drops the connection when the
                        // widget is deleted. The handler name is not captured but looked up at
                        // each event, so a later change needs no new connection.
                        QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                                         [&ui, list] { ui.dispatchObjectEvent(list); });
                    }
                    return std::nullopt;
                });
}

} // namespace installer::app
