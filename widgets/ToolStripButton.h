#pragma once

#include "widgets/ClickTracker.h"
#include "widgets/TexturedPanel.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace widgets {

// An image button of the tool strip: a picture over two caption lines, framed while the pointer
// is over it. It sizes itself to its content; white counts as transparent in its pictures.
class ToolStripButton : public QWidget {
    Q_OBJECT

public:
    explicit ToolStripButton(QWidget* parent = nullptr);

    // Shown while the pointer is over the button.
    QPixmap bitmap() const { return bitmap_; }
    void setBitmap(const QPixmap& picture);
    // Shown otherwise; when empty, Bitmap is always shown.
    QPixmap bitmapInactive() const { return bitmapInactive_; }
    void setBitmapInactive(const QPixmap& picture);
    QString caption1() const { return caption1_; }
    void setCaption1(const QString& caption);
    QString caption2() const { return caption2_; }
    void setCaption2(const QString& caption);
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& colour);
    // The hover frame; set while the pointer is over the button.
    bool rand() const { return rand_; }
    void setRand(bool on);
    // The panel the button sits on; setting it places the button on that panel.
    TexturedPanel* texturpanel() const { return texturpanel_; }
    void setTexturpanel(TexturedPanel* panel);

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QPixmap& shownPicture() const;
    int captionHeight(const QString& caption) const;
    void applySize();

    QPixmap bitmap_;
    QPixmap bitmapInactive_;
    QString caption1_;
    QString caption2_;
    QColor fontColor_{Qt::black};
    bool rand_ = false;
    ClickTracker click_;
    TexturedPanel* texturpanel_ = nullptr;
};

} // namespace widgets
