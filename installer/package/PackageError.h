#pragma once

#include <QString>
#include <stdexcept>

namespace installer::package {

// A damaged package, a path index that is no number, or a value that is no bitmap.
// The text is UTF-8, ready for an error box.
class PackageError : public std::runtime_error {
public:
    explicit PackageError(const QString& message);
};

} // namespace installer::package
