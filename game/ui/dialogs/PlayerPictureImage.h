#pragma once

#include "game/core/GameState.h"

#include <QImage>
#include <memory>

namespace zorbel::ui::dialogs {

// A seat's picture between the game record (plain ARGB pixels) and Qt.
std::shared_ptr<const core::PlayerPicture> toPlayerPicture(const QImage& image);
// A null image for a missing or inconsistent picture.
QImage toImage(const core::PlayerPicture* picture);

} // namespace zorbel::ui::dialogs
