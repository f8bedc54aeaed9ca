#pragma once

#include "game/core/GameState.h"

#include <QImage>
#include <memory>

// A seat's picture between the game record (plain ARGB pixels) and Qt.
std::shared_ptr<const zorbel::PlayerPicture> toPlayerPicture(const QImage& image);
// A null image for a missing or inconsistent picture.
QImage toImage(const zorbel::PlayerPicture* picture);
