#pragma once

#include <QObject>

class QWidget;

namespace widgets {

// Makes its owner's window translucent: Percent is the transparency, 0 (opaque) to 100.
class TTransparentWnd : public QObject {
    Q_OBJECT

public:
    explicit TTransparentWnd(QWidget* owner);

    int percent() const { return percent_; }
    // Clamped to 0..100 and applied at once.
    void setPercent(int percent);
    // With AutoOpaque, a transparency of 0 clears the translucency instead of applying it.
    bool autoOpaque() const { return autoOpaque_; }
    void setAutoOpaque(bool on) { autoOpaque_ = on; }

    void apply(int percent);
    void clear();

    // The window alpha, 0 to 255, for a transparency: (100 - percent) * 255 div 100.
    static int alphaFor(int percent);

private:
    QWidget* window() const;

    int percent_ = 0;
    bool autoOpaque_ = false;
};

} // namespace widgets
