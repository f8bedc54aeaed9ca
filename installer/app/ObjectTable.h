#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

namespace installer::app {

// The kinds of objects a script creates and addresses by name.
enum class ObjectKind {
    Form,
    ProgressBar,
    ListBox,
    Button,
    HyperLink,
    CheckBox,
    RadioButton,
    Panel,
    Image,
    Label,
    Textfield,
    Textedit,
};

struct ObjectEntry {
    QPointer<QWidget> object;
    ObjectKind kind = ObjectKind::Form;
    std::string handlerName; // the script function the object's events call; empty for none
    std::string objectName;
};

// The named objects of the running script, in the order they were created. Lookup by name takes
// the first entry of that name (letter case counts).
class ObjectTable {
public:
    static constexpr int kCapacity = 1000;
    static constexpr size_t kMaxNameLength = 255;

    // Throws ScriptRuntimeError when the table is full.
    ObjectEntry& add(QWidget* object, ObjectKind kind, std::string_view objectName,
                     std::string_view handlerName = {});
    ObjectEntry* find(std::string_view objectName);
    ObjectEntry* find(const QObject* object);
    // Removes the entries of the object and of every control inside it.
    void removeWithChildren(const QWidget* object);
    void clear() { entries_.clear(); }

    int count() const { return int(entries_.size()); }
    const std::vector<ObjectEntry>& entries() const { return entries_; }

    static std::string cutName(std::string_view name) {
        return std::string(name.substr(0, kMaxNameLength));
    }

private:
    std::vector<ObjectEntry> entries_;
};

} // namespace installer::app
