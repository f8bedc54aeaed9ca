#pragma once

#include "installer/app/ObjectTable.h"
#include "installer/functions/HostFolders.h"

#include <QPointer>
#include <initializer_list>
#include <string>
#include <vector>

namespace installer::functions {
class HostCall;
} // namespace installer::functions

namespace installer::package {
class PackageTree;
} // namespace installer::package

namespace installer::script {
class Interpreter;
} // namespace installer::script

namespace installer::app {

class FolderChooser;

// What the script's dialog functions share: the table of named objects, the interpreter that
// runs the handlers, the package (for pictures), the folder chooser and the folders handed to the
// script. Forms and controls that have no parent belong to it and go when it goes.
class ScriptUi {
public:
    // Sizes beyond this are cut, so a script cannot ask for windows the screen cannot hold.
    static constexpr int kMaxExtent = 8192;

    ScriptUi(script::Interpreter& interpreter, const package::PackageTree& package,
             FolderChooser& folderChooser, functions::HostFolders& hostFolders);
    ~ScriptUi();
    ScriptUi(const ScriptUi&) = delete;
    ScriptUi& operator=(const ScriptUi&) = delete;

    ObjectTable& objects() { return objects_; }
    const package::PackageTree& package() const { return package_; }
    FolderChooser& folderChooser() { return folderChooser_; }
    functions::HostFolders& hostFolders() { return hostFolders_; }

    // A script text as the user reads it: paths in the host's folders in native form.
    QString shown(const QString& scriptText) const { return hostFolders_.shown(scriptText); }
    QString shown(std::string_view scriptBytes) const;

    // The common steps of every creating function: entry, name, position and size, parent (the
    // object named by the argument parentArgument, when given), visible when it has a parent.
    ObjectEntry& adopt(QWidget* object, ObjectKind kind, functions::HostCall& call,
                       const char* parentArgument, const char* handlerArgument = nullptr);

    // The object named by the call's argument "name" when it is of one of the kinds, else null.
    ObjectEntry* entryOf(functions::HostCall& call, std::initializer_list<ObjectKind> kinds);
    // The same, but an existing object of another kind is an invalid type conversion.
    ObjectEntry* strictEntryOf(functions::HostCall& call, std::initializer_list<ObjectKind> kinds);

    // Destroys the object and removes its entry and those of the controls inside it.
    void freeObject(ObjectEntry& entry);

    // A control raised an event: call the script function named by its entry's handler with the
    // entry's name. Script errors are shown and the program goes on.
    void dispatchObjectEvent(QObject* sender);

private:
    QWidget* containerNamed(const std::string& name);

    script::Interpreter& interpreter_;
    const package::PackageTree& package_;
    FolderChooser& folderChooser_;
    functions::HostFolders& hostFolders_;
    ObjectTable objects_;
    std::vector<QPointer<QWidget>> owned_;
};

[[noreturn]] void throwInvalidCast();

} // namespace installer::app
