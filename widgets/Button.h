#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPainterPath>

// The coloured capsule push button of the dialogs. Enter presses a Default button and Escape a
// Cancel button anywhere in its window unless the focused control claims the key; space and the
// caption's accelerator click it too.
class Button : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(bool Schatten READ schatten WRITE setSchatten)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)
    Q_PROPERTY(bool Cancel READ isCancel WRITE setCancel)

public:
    static constexpr QSize defaultSize{120, 22};
    static constexpr int keyPressMilliseconds = 20;

    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QString& caption, QWidget* parent = nullptr);

    // "&" marks the accelerator character.
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor& colour);
    // The face colour; a disabled button shows silver.
    QColor color() const { return m_color; }
    void setColor(const QColor& colour);
    // The caption is drawn over a one-pixel dark red shadow.
    bool schatten() const { return m_schatten; }
    void setSchatten(bool on);
    bool isDefault() const { return m_default; }
    void setDefault(bool on);
    bool isCancel() const { return m_cancel; }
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

    QColor m_fontColor{Qt::black};
    QColor m_color{Qt::red};
    bool m_schatten = false;
    bool m_default = false;
    bool m_cancel = false;
    int m_returnId = 0;
    int m_enterId = 0;
    int m_escapeId = 0;
};
