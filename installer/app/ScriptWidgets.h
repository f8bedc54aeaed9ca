#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>

namespace installer::app {

// The widgets behind the script's object kinds where Qt has no direct counterpart.

// A script form: fixed size, system menu and minimise button, modal through exec().
class ScriptForm : public QDialog {
    Q_OBJECT

public:
    ScriptForm();

protected:
    // Escape does not close a script form; only the script or the window's close button do.
    void keyPressEvent(QKeyEvent* event) override;
};

// A panel with a raised bevel and its caption in the middle.
class ScriptPanel : public QFrame {
    Q_OBJECT

public:
    explicit ScriptPanel(const QString& caption);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    void removeBorders();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

// A picture box that reports clicks.
class ScriptImage : public QLabel {
    Q_OBJECT

public:
    ScriptImage();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Script texts use "\r" for a line break; labels show it as one.
QString displayText(const QString& scriptText);

} // namespace installer::app
