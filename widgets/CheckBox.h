#pragma once

#include <QColor>
#include <QWidget>

namespace widgets {

// A check box drawn as the system's check mark with a caption. A left press toggles it; so does
// the space key while it has the focus.
class CheckBox : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kDefaultSize{97, 17};

    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);

    bool isChecked() const { return checked_; }
    void setChecked(bool checked);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor fontColour() const { return fontColour_; }
    void setFontColour(const QColor& colour);

    QSize sizeHint() const override;

signals:
    void changed(bool checked);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggleByUser();

    bool checked_ = false;
    QString caption_;
    QColor fontColour_{Qt::black};
};

} // namespace widgets
