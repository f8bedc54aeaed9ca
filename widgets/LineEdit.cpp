#include "widgets/LineEdit.h"

#include "widgets/PropertyChange.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

LineEdit::LineEdit(QWidget* parent)
    : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &LineEdit::onTextChanged);
    connect(this, &QLineEdit::textEdited, this, &LineEdit::onTextEdited);
}

LineEdit::~LineEdit() {
    // The hint lives in the window, which may outlive the field.
    delete m_hint;
}

void LineEdit::setStil(TKoEditStil stil) {
    if (!changeProperty(m_stil, stil))
        return;
    hideHint();
    update();
}

bool LineEdit::isHintShown() const {
    return m_hint && m_hint->isVisible();
}

QString LineEdit::hintText() const {
    return m_hint ? m_hint->text() : QString();
}

void LineEdit::onTextChanged(const QString& text) {
    if (m_stil != dsHint || m_completing)
        return;
    if (!isVisible() || m_completions.isEmpty() || text.isEmpty() || text == QLatin1String(" "))
        return;
    const qsizetype found = m_completions.find(text);
    if (found >= 0)
        showHint(found);
    else
        hideHint();
}

void LineEdit::onTextEdited(const QString& text) {
    // Deleting is not completed again, or a completion could never be removed.
    if (m_stil != dsSelection || m_completing || m_deleting || text.isEmpty())
        return;
    const qsizetype found = m_completions.find(text);
    if (found < 0 || cursorPosition() != text.size())
        return;
    const QString& entry = m_completions.at(found);
    m_completing = true;
    setText(entry);
    setSelection(text.size(), entry.size() - text.size());
    m_completing = false;
}

void LineEdit::showHint(qsizetype index) {
    QWidget* host = window();
    if (!m_hint) {
        m_hint = new QLabel(host);
        m_hint->setObjectName(QStringLiteral("koEditHint"));
        m_hint->setStyleSheet(QStringLiteral("QLabel { background: #FFFFE1; color: black; border: "
                                             "1px solid black; padding: 0 3px; }"));
        m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else if (m_hint->parentWidget() != host) {
        m_hint->setParent(host);
    }
    const bool wasShown = isHintShown();
    m_hintIndex = index;
    m_hint->setFont(font());
    m_hint->setText(m_completions.at(index));
    m_hint->adjustSize();
    const QPoint fieldTopLeft = mapTo(host, QPoint(0, 0));
    m_hint->move(fieldTopLeft.x(), fieldTopLeft.y() - m_hint->height());
    m_hint->raise();
    m_hint->show();
    if (!wasShown)
        emit tipShown();
}

void LineEdit::hideHint() {
    m_hintIndex = -1;
    if (!isHintShown())
        return;
    m_hint->hide();
    emit tipHidden();
}

void LineEdit::stepHint(int step) {
    if (!isHintShown()) {
        QApplication::beep();
        return;
    }
    const qsizetype index = std::clamp<qsizetype>(m_hintIndex + step, 0, m_completions.count() - 1);
    showHint(index);
}

bool LineEdit::claimsKey(int key) const {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return m_stil == dsHint;
    default:
        return false;
    }
}

bool LineEdit::event(QEvent* event) {
    // Accepting the override keeps window shortcuts (the default button's Enter) from taking
    // keys the hint needs.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (claimsKey(key->key())) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    if (m_stil == dsSelection) {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            event->ignore();
            return;
        }
        m_deleting = key == Qt::Key_Backspace || key == Qt::Key_Delete;
        QLineEdit::keyPressEvent(event);
        m_deleting = false;
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isHintShown()) {
            m_completing = true;
            setText(m_hint->text());
            m_completing = false;
            end(false);
        }
        event->accept();
        return;
    case Qt::Key_Up:
        stepHint(-1);
        event->accept();
        return;
    case Qt::Key_Down:
        stepHint(1);
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void LineEdit::focusOutEvent(QFocusEvent* event) {
    hideHint();
    if (QString::compare(text(), hintText(), Qt::CaseInsensitive) != 0)
        m_completions.add(text());
    QLineEdit::focusOutEvent(event);
}

void LineEdit::hideEvent(QHideEvent* event) {
    hideHint();
    QLineEdit::hideEvent(event);
}
