/*
 * Looks up what is typed in the completion list and offers the match, as a label above the field
 * or as selected text inside it. Changes arrive through two QLineEdit signals, one handler for
 * each style. Since completing sets the text itself, completing_ marks those changes so that they
 * start no new lookup, and deleting_ marks edits made by the delete keys. The hint label belongs
 * to the window rather than to the field, so the field has to hide, move and delete it explicitly.
 */
#include "widgets/LineEdit.h"

#include "widgets/PropertyChange.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

namespace widgets {

LineEdit::LineEdit(QWidget* parent)
    : QLineEdit(parent) {
    // textChanged also reports setText(), while textEdited reports only the user's edits; inline
    // completion must react to the latter alone.
    connect(this, &QLineEdit::textChanged, this, &LineEdit::onTextChanged);
    connect(this, &QLineEdit::textEdited, this, &LineEdit::onTextEdited);
}

LineEdit::~LineEdit() {
    // The hint lives in the window, which may outlive the field.
    delete hint_;
}

void LineEdit::setStyle(Style style) {
    if (!changeProperty(style_, style))
        return;
    hideHint();
    update();
}

bool LineEdit::isHintShown() const {
    // hint_ is a QPointer, so it turns null if the window deletes the label first.
    return hint_ && hint_->isVisible();
}

QString LineEdit::hintText() const {
    return hint_ ? hint_->text() : QString();
}

void LineEdit::onTextChanged(const QString& text) {
    if (style_ != Style::Hint || completing_)
        return;
    if (!isVisible() || completions_.isEmpty() || text.isEmpty() || text == QLatin1String(" "))
        return;
    const qsizetype found = completions_.find(text);
    if (found >= 0)
        showHint(found);
    else
        hideHint();
}

void LineEdit::onTextEdited(const QString& text) {
    // Deleting is not completed again, or a completion could never be removed.
    if (style_ != Style::Selection || completing_ || deleting_ || text.isEmpty())
        return;
    const qsizetype found = completions_.find(text);
    // Completing while the cursor is inside the text would move it away from where the user is
    // typing.
    if (found < 0 || cursorPosition() != text.size())
        return;
    const QString& entry = completions_.at(found);
    completing_ = true;
    setText(entry);
    // Typing "ber" with the entry "Berlin" selects from 3 for 3 characters, so "lin" is selected
    // and the next key typed replaces it. The typed part takes on the entry's letter case.
    setSelection(text.size(), entry.size() - text.size());
    completing_ = false;
}

// Also used to move a visible hint to another entry. The index must be a valid position in the
// list.
void LineEdit::showHint(qsizetype index) {
    QWidget* host = window();
    if (!hint_) {
        hint_ = new QLabel(host);
        hint_->setObjectName(QStringLiteral("completionHint"));
        hint_->setStyleSheet(QStringLiteral("QLabel { background: #FFFFE1; color: black; border: "
                                            "1px solid black; padding: 0 3px; }"));
        hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else if (hint_->parentWidget() != host) {
        hint_->setParent(host);
    }
    // Read before show(), so that stepping from entry to entry does not raise tipShown() again.
    const bool wasShown = isHintShown();
    hintIndex_ = index;
    hint_->setFont(font());
    hint_->setText(completions_.at(index));
    // The height used for the position below is right only after the label has fitted itself to
    // its new text.
    hint_->adjustSize();
    const QPoint fieldTopLeft = mapTo(host, QPoint(0, 0));
    hint_->move(fieldTopLeft.x(), fieldTopLeft.y() - hint_->height());
    hint_->raise();
    hint_->show();
    if (!wasShown)
        emit tipShown();
}

void LineEdit::hideHint() {
    // Reset before the early return, because the label may already be invisible through its
    // window.
    hintIndex_ = -1;
    if (!isHintShown())
        return;
    hint_->hide();
    emit tipHidden();
}

void LineEdit::stepHint(int step) {
    if (!isHintShown()) {
        QApplication::beep();
        return;
    }
    // Stops at both ends instead of wrapping. The steps cover the whole list, not just the entries
    // that match the typed text.
    const qsizetype index = std::clamp<qsizetype>(hintIndex_ + step, 0, completions_.count() - 1);
    showHint(index);
}

bool LineEdit::claimsKey(int key) const {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Claimed even while no hint is visible, so Enter does not press the default button in
        // between.
        return style_ == Style::Hint;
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
    if (style_ == Style::Selection) {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            // Ignoring the event lets the parent widgets handle the key.
            event->ignore();
            return;
        }
        // QLineEdit raises textEdited from inside its key handler, so the flag is needed just for
        // that call.
        deleting_ = key == Qt::Key_Backspace || key == Qt::Key_Delete;
        QLineEdit::keyPressEvent(event);
        deleting_ = false;
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isHintShown()) {
            // Without the flag the new text would be looked up again and might change the hint.
            completing_ = true;
            setText(hint_->text());
            completing_ = false;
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
    // The label keeps its text after being hidden, so a name just taken from the hint is not added
    // again, nor is a variant that differs only in letter case.
    if (QString::compare(text(), hintText(), Qt::CaseInsensitive) != 0)
        completions_.add(text());
    QLineEdit::focusOutEvent(event);
}

void LineEdit::hideEvent(QHideEvent* event) {
    // The label is not a child of the field and would otherwise stay on screen without it.
    hideHint();
    QLineEdit::hideEvent(event);
}

} // namespace widgets
