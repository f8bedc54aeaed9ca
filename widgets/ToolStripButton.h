#pragma once

#include "widgets/ClickTracker.h"
#include "widgets/TexturedPanel.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace widgets {

// An image button of the tool strip: a picture over two caption lines, hovered (framed, with its
// hover picture) while the pointer is over it. It sizes itself to its content; white counts as
// transparent in its pictures.
class ToolStripButton : public QWidget {
    Q_OBJECT

public:
    explicit ToolStripButton(QWidget* parent = nullptr);

    // Shown while the button is hovered.
    QPixmap hoverPicture() const { return hoverPicture_; }
    void setHoverPicture(const QPixmap& picture);
    // Shown otherwise; when empty, the hover picture is always shown.
    QPixmap idlePicture() const { return idlePicture_; }
    void setIdlePicture(const QPixmap& picture);
    QString caption1() const { return caption1_; }
    void setCaption1(const QString& caption);
    QString caption2() const { return caption2_; }
    void setCaption2(const QString& caption);
    QColor fontColour() const { return fontColour_; }
    void setFontColour(const QColor& colour);
    // The hover look: the frame, the hover picture, the content shifted; on while the pointer is
    // over the enabled button.
    bool isHovered() const { return hovered_; }
    void setHovered(bool on);
    // The panel the button sits on; setting it places the button on that panel.
    TexturedPanel* panel() const { return panel_; }
    void setPanel(TexturedPanel* panel);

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

    QPixmap hoverPicture_;
    QPixmap idlePicture_;
    QString caption1_;
    QString caption2_;
    QColor fontColour_{Qt::black};
    bool hovered_ = false;
    ClickTracker click_;
    TexturedPanel* panel_ = nullptr;
};

} // namespace widgets
