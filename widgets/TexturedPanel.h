#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace widgets {

// A panel whose background is a tiled picture, with an optional border and a centred caption.
class TexturedPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxBorderWidth = 30;

    explicit TexturedPanel(QWidget* parent = nullptr);

    // The picture is copied when set; a null picture means no tiling.
    QPixmap texture() const { return texture_; }
    void setTexture(const QPixmap& picture);
    bool hasBorder() const { return border_; }
    void setBorder(bool on);
    // 1 to 30; any other value becomes 1.
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);
    QColor borderColour() const { return borderColour_; }
    void setBorderColour(const QColor& colour);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor fontColour() const { return fontColour_; }
    void setFontColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap texture_;
    bool border_ = false;
    int borderWidth_ = 1;
    QColor borderColour_{Qt::black};
    QString caption_;
    QColor fontColour_{Qt::black};
};

} // namespace widgets
