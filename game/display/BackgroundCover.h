#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zorbel::display {

// The optional plain-coloured window that covers the whole screen behind the main window.
class BackgroundCover {
public:
    // Asks the user for a colour; nothing when cancelled.
    using ColourChooser =
        std::function<std::optional<QColor>(const QColor& current, QWidget* parent)>;

    explicit BackgroundCover(QWidget* mainWindow);
    ~BackgroundCover();

    void toggleBackgroundCover();
    void chooseBackgroundColour();

    bool shown() const { return static_cast<bool>(cover_); }
    // "higrufarbe": Windows colour number 0x00BBGGRR.
    std::uint32_t colour() const { return colour_; }
    void setColour(std::uint32_t colorRef);
    QWidget* coverWindow() const { return cover_.get(); }
    void setColourChooser(ColourChooser chooser);

private:
    void paintCover();

    QPointer<QWidget> mainWindow_;
    std::unique_ptr<QWidget> cover_;
    std::uint32_t colour_ = 0xFF0000; // blue
    ColourChooser chooser_;
};

} // namespace zorbel::display
