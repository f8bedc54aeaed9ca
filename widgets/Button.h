#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPainterPath>

namespace widgets {

// The coloured capsule push button of the dialogs. Enter presses a Default button and Escape a
// Cancel button anywhere in its window unless the focused control claims the key; space and the
// caption's accelerator click it too.
class Button : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr QSize kDefaultSize{120, 22};
    static constexpr int kKeyPressMilliseconds = 20;

    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QString& caption, QWidget* parent = nullptr);

    // "&" marks the accelerator character.
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QColor fontColour() const { return fontColour_; }
    void setFontColour(const QColor& colour);
    // The face colour; a disabled button shows silver.
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    // The caption is drawn over a one-pixel dark red shadow.
    bool hasShadow() const { return shadow_; }
    void setShadow(bool on);
    bool isDefault() const { return default_; }
    void setDefault(bool on);
    bool isCancel() const { return cancel_; }
    void setCancel(bool on);

    // The capsule for a button of the given size.
    static QPainterPath outline(const QSizeF& size);
    // A click from the keyboard: the pressed look for a moment, then the click.
    void keyClick();

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    // Only the capsule takes presses, not the corners outside it.
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void grabKey(int& id, bool on, Qt::Key key);
    void paintFace(QPainter& painter, const QPainterPath& capsule);
    void paintCaption(QPainter& painter);

    QColor fontColour_{Qt::black};
    QColor colour_{Qt::red};
    bool shadow_ = false;
    bool default_ = false;
    bool cancel_ = false;
    int returnId_ = 0;
    int enterId_ = 0;
    int escapeId_ = 0;
};

} // namespace widgets
