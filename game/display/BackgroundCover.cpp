/*
 * Shows and hides one plain window that fills the screen behind the main window, and keeps its
 * colour. The window exists only while the cover is on: toggling creates or deletes it, while the
 * colour stays stored and is painted again the next time. A newly chosen colour goes through
 * setColour, which also repaints a cover that is present.
 */
#include "game/display/BackgroundCover.h"

#include "game/display/BoardPicture.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QScreen>

namespace zorbel::display {

BackgroundCover::BackgroundCover(QWidget* mainWindow)
    : mainWindow_(mainWindow)
    , chooser_([](const QColor& current, QWidget* parent) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(current, parent);
        return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
    }) {}

BackgroundCover::~BackgroundCover() = default;

void BackgroundCover::setColourChooser(ColourChooser chooser) {
    chooser_ = std::move(chooser);
}

void BackgroundCover::setColour(std::uint32_t colorRef) {
    // The top byte is dropped: 0xFF0000FF is stored as 0x0000FF, red.
    colour_ = colorRef & 0xFFFFFF;
    if (cover_) {
        paintCover();
    }
}

void BackgroundCover::paintCover() {
    QPalette palette = cover_->palette();
    palette.setColor(QPalette::Window, fromColorRef(colour_));
    cover_->setPalette(palette);
    cover_->update();
}

void BackgroundCover::toggleBackgroundCover() {
    if (cover_) {
        cover_.reset();
        return;
    }
    // A top-level window of its own: a child window would be kept above the main window.
    cover_ = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint |
                                                    Qt::WindowDoesNotAcceptFocus);
    cover_->setAttribute(Qt::WA_ShowWithoutActivating);
    cover_->setAutoFillBackground(true);
    cover_->setEnabled(false);
    paintCover();
    QScreen* screen = mainWindow_ ? mainWindow_->screen() : QGuiApplication::primaryScreen();
    // Without a screen the cover shrinks to a single pixel.
    cover_->setGeometry(screen ? screen->geometry() : QRect(0, 0, 1, 1));
    cover_->show();
    if (mainWindow_) {
        // Showing the cover can put it on top, so the main window is brought forward afterwards.
        mainWindow_->raise();
        mainWindow_->activateWindow();
    }
}

void BackgroundCover::chooseBackgroundColour() {
    if (const auto chosen = chooser_(fromColorRef(colour_), mainWindow_)) {
        setColour(toColorRef(*chosen));
    }
}

} // namespace zorbel::display
