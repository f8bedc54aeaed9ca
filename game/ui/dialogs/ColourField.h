#pragma once

#include "game/store/GameSettings.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

namespace zorbel::ui::dialogs {

// Asks the user for a colour; nullopt when the user cancels.
using ColourChooser = std::function<std::optional<QColor>(QWidget* parent, const QColor& current)>;

QColor fromWinColour(store::WinColour colour);
store::WinColour toWinColour(const QColor& colour);

// A framed colour swatch; a click lets the user choose a new colour.
class ColourField : public QWidget {
    Q_OBJECT

public:
    explicit ColourField(QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

    // Without a chooser the system colour dialog asks.
    void setChooser(ColourChooser chooser) { chooser_ = std::move(chooser); }
    void choose();

signals:
    void colourChanged(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor colour_{Qt::black};
    ColourChooser chooser_;
};

// The board's colour gradient as two colour fields make it, from the top to the bottom.
class GradientPreview : public QWidget {
    Q_OBJECT

public:
    GradientPreview(ColourField* start, ColourField* end, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColourField* start_;
    ColourField* end_;
};

} // namespace zorbel::ui::dialogs
