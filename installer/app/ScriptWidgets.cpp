/*
 * Widgets for the forms, panels and pictures of a script, each changing a little of its Qt base
 * class. Panel captions are kept as the script wrote them and pass through displayText only when
 * painted, so caption() gives back the unchanged text.
 */
#include "installer/app/ScriptWidgets.h"

#include <QKeyEvent>
#include <QPainter>

namespace installer::app {

ScriptForm::ScriptForm()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    // The window flags name each title bar part because CustomizeWindowHint drops the defaults;
    // the maximise button is left out.
    setSizeGripEnabled(false);
}

void ScriptForm::keyPressEvent(QKeyEvent* event) {
    // QDialog would treat Escape as reject() and end exec(). Escape with a modifier still goes to
    // the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

ScriptPanel::ScriptPanel(const QString& caption)
    : caption_(caption) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void ScriptPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void ScriptPanel::removeBorders() {
    setFrameStyle(QFrame::NoFrame);
}

void ScriptPanel::paintEvent(QPaintEvent* event) {
    // The base class draws the frame first, then the caption goes over it.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, displayText(caption_));
}

ScriptImage::ScriptImage() {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ScriptImage::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press that is dragged off the picture before release is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

QString displayText(const QString& scriptText) {
    QString text = scriptText;
    // Pairs go first; otherwise "a\r\nb" would become two line breaks instead of one.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace installer::app
