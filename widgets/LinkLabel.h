#pragma once

#include "widgets/ClickTracker.h"

#include <QLabel>
#include <functional>

namespace widgets {

// A label that opens its address: blue, bold and underlined, italic while the pointer is over
// it. Without an address a click raises clicked() instead, or reports the missing address. It is
// a tab stop: with the focus, space and Enter do what a click does.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    // Shows an error message box; replaceable so that tests can record the boxes.
    using ErrorBox =
        std::function<void(QWidget* parent, const QString& caption, const QString& text)>;

    explicit LinkLabel(QWidget* parent = nullptr);
    LinkLabel(const QString& caption, const QString& url, QWidget* parent = nullptr);

    QString url() const { return url_; }
    void setUrl(const QString& url);

    // What a click does.
    void open();

    static void setErrorBox(ErrorBox box);
    static void showErrorBox(QWidget* parent, const QString& caption, const QString& text);

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHovered(bool hovered);

    QString url_;
    ClickTracker click_;
};

} // namespace widgets
