#include "installer/package/PackageError.h"

namespace installer {

PackageError::PackageError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

} // namespace installer
