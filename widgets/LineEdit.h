#pragma once

#include "widgets/CompletionList.h"

#include <QLineEdit>
#include <QPointer>

class QLabel;

namespace widgets {

// A one-line edit that completes names from its list, in one of two styles. Hint: the completion
// shows in a yellow hint directly above the field; Up and Down step through the list, Enter takes
// the hint, and Enter never reaches the dialog's default button from the field. Selection: the
// completion is written into the field, its added part selected.
class LineEdit : public QLineEdit {
    Q_OBJECT

public:
    enum class Style { Hint, Selection };
    Q_ENUM(Style)

    explicit LineEdit(QWidget* parent = nullptr);
    ~LineEdit() override;

    // The completion style. (This hides QWidget::style(); the QStyle is reached through a
    // QWidget pointer.)
    Style style() const { return style_; }
    void setStyle(Style style);
    using QLineEdit::setStyle;

    // Filled by the owner; a name typed and left behind is added when the field loses focus.
    CompletionList& completions() { return completions_; }
    const CompletionList& completions() const { return completions_; }

    bool isHintShown() const;
    QString hintText() const;
    // Position of the hinted entry in the list; -1 while no hint is shown.
    qsizetype hintIndex() const { return hintIndex_; }

signals:
    // Text changes are reported by QLineEdit::textChanged.
    void tipShown();
    void tipHidden();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onTextChanged(const QString& text);
    void onTextEdited(const QString& text);
    void showHint(qsizetype index);
    void hideHint();
    void stepHint(int step);
    bool claimsKey(int key) const;

    Style style_ = Style::Hint;
    CompletionList completions_;
    QPointer<QLabel> hint_;
    qsizetype hintIndex_ = -1;
    bool completing_ = false;
    bool deleting_ = false;
};

} // namespace widgets
