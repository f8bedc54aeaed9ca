#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QWidget>

// A shown, active top-level window for keyboard and focus tests.
void showActive(QWidget& window);

// The widget as it paints itself, on a transparent background.
QImage render(QWidget& widget);

QColor pixel(const QImage& image, int x, int y);

// The pointer enters or leaves the widget.
void sendEnter(QWidget* widget);
void sendLeave(QWidget* widget);

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget);
    int count() const { return count_; }
    // Lets pending paint requests run, then reports whether one reached the widget.
    bool repaintedSince(int before);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int count_ = 0;
};
