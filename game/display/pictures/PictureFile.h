#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace zorbel::display::pictures {

// Loads a player's picture: ".jpg", ".jpe" and ".jpeg" as JPEG, ".gif" (its first image) and
// ".bmp" as a Windows bitmap, extensions compared without regard to case. A file that does not
// exist gives the missingPictureFile picture. A file that cannot be decoded, or has another
// extension, gives nothing and, when asked, a message for the user.
std::optional<QImage> loadPictureFile(const QString& path, QString* error = nullptr);

} // namespace zorbel::display::pictures
