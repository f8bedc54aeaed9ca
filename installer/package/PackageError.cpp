/*
 * Stores the message as UTF-8 bytes, which what() then returns.
 */
#include "installer/package/PackageError.h"

namespace installer::package {

PackageError::PackageError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

} // namespace installer::package
