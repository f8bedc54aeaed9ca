/*
 * Answers the script's questions about the loaded package: how many elements match a path, what an
 * attribute holds and how many bytes it has. Each call looks its path up from the package root.
 */
#include "installer/functions/CoreFunctions.h"

namespace installer::functions {

void definePackageFunctions(HostFunctions& host, InstallSession& session) {
    // The lambdas refer to the package tree itself, so it must outlive the host functions.
    const package::PackageTree& package = session.package;
    host.define(Builtin::GetTokenNumber, [&package](HostCall& call) {
        const QByteArray path = QByteArray::fromStdString(call.text("s1"));
        return script::ScriptValue::ofInt(package.countElements(package.root(), path));
    });
    host.define(Builtin::GetStringFromXML, [&package](HostCall& call) {
        const QByteArray path = QByteArray::fromStdString(call.text("s1"));
        const QByteArray* value = package.findAttributeValue(package.root(), path);
        // A missing attribute gives empty text, which the script cannot tell from an empty value.
        return script::ScriptValue::ofText(
            value ? std::string_view(value->constData(), value->size()) : std::string_view());
    });
    host.define(Builtin::GetFileSizeFromXML, [&package](HostCall& call) {
        const QByteArray path = QByteArray::fromStdString(call.text("s1"));
        const QByteArray* value = package.findAttributeValue(package.root(), path);
        return script::ScriptValue::ofInt(value ? int32_t(value->size()) : 0);
    });
}

} // namespace installer::functions
