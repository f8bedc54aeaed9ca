#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace widgets {

// A panel whose background is a tiled picture, with an optional border and a centred caption.
class TexturedPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxRanddicke = 30;

    explicit TexturedPanel(QWidget* parent = nullptr);

    // The picture is copied when set; a null picture means no tiling.
    QPixmap texturbild() const { return texturbild_; }
    void setTexturbild(const QPixmap& picture);
    bool rand() const { return rand_; }
    void setRand(bool on);
    // 1 to 30; any other value becomes 1.
    int randdicke() const { return randdicke_; }
    void setRanddicke(int width);
    QColor randFarbe() const { return randFarbe_; }
    void setRandFarbe(const QColor& colour);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap texturbild_;
    bool rand_ = false;
    int randdicke_ = 1;
    QColor randFarbe_{Qt::black};
    QString caption_;
    QColor fontColor_{Qt::black};
};

} // namespace widgets
