#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A panel whose background is a tiled picture, with an optional border and a centred caption.
class TexturedPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap Texturbild READ texturbild WRITE setTexturbild)
    Q_PROPERTY(bool Rand READ rand WRITE setRand)
    Q_PROPERTY(int Randdicke READ randdicke WRITE setRanddicke)
    Q_PROPERTY(QColor RandFarbe READ randFarbe WRITE setRandFarbe)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)

public:
    static constexpr int maxRanddicke = 30;

    explicit TexturedPanel(QWidget* parent = nullptr);

    // The picture is copied when set; a null picture means no tiling.
    QPixmap texturbild() const { return m_texturbild; }
    void setTexturbild(const QPixmap& picture);
    bool rand() const { return m_rand; }
    void setRand(bool on);
    // 1 to 30; any other value becomes 1.
    int randdicke() const { return m_randdicke; }
    void setRanddicke(int width);
    QColor randFarbe() const { return m_randFarbe; }
    void setRandFarbe(const QColor& colour);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_texturbild;
    bool m_rand = false;
    int m_randdicke = 1;
    QColor m_randFarbe{Qt::black};
    QString m_caption;
    QColor m_fontColor{Qt::black};
};
