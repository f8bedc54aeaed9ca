/*
 * Checks a text field that completes names while the user types. The fixture puts the field and a
 * second one into a shown window, fills the completion list and spies on the tip signals. The
 * tests then type real key events and look at the hint, the text and the list. By default the
 * completion appears as a hint above the field; the selection style writes it into the field
 * instead.
 */
#include "widgets/LineEdit.h"

#include "tests/widgets/WidgetTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class HintEdit : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        // The wide top margin leaves room inside the window for the hint, which appears above the
        // field.
        layout->setContentsMargins(10, 40, 10, 10);
        layout->addWidget(edit_);
        layout->addWidget(other_);
        edit_->completions().addAll({QStringLiteral("anna"), QStringLiteral("Anna"),
                                     QStringLiteral("Bernd"), QStringLiteral("Clara"),
                                     QStringLiteral("Claudia"), QStringLiteral("Dora")});
        // The window has to be active before the field can take the keyboard focus, and leaving
        // the field is tested through focus changes.
        showActive(window_);
        edit_->setFocus();
    }

    QWidget window_;
    // The layout hands both fields to window_, which deletes them. The spies are initialised from
    // edit_ and so must be declared after it.
    widgets::LineEdit* edit_ = new widgets::LineEdit;
    QLineEdit* other_ = new QLineEdit;
    QSignalSpy shown_{edit_, &widgets::LineEdit::tipShown};
    QSignalSpy hidden_{edit_, &widgets::LineEdit::tipHidden};
};

} // namespace

TEST_F(HintEdit, TypingShowsTheCompletionAboveTheField) {
    QTest::keyClicks(edit_, QStringLiteral("cla"));
    ASSERT_TRUE(edit_->isHintShown());
    // Both "Clara" and "Claudia" match, and the search may return either, so just the common start
    // is checked.
    EXPECT_TRUE(edit_->hintText().startsWith(QStringLiteral("Cla")));
    EXPECT_EQ(shown_.count(), 1); // raised once, not for every letter

    auto* hint = window_.findChild<QLabel*>(QStringLiteral("completionHint"));
    ASSERT_NE(hint, nullptr);
    const QPoint fieldTopLeft = edit_->mapTo(&window_, QPoint(0, 0));
    EXPECT_EQ(hint->geometry().left(), fieldTopLeft.x());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: the hint ends directly
    // above the field.
    EXPECT_EQ(hint->geometry().bottom() + 1, fieldTopLeft.y());

    // No name starts with "clax", so the hint goes away and its index falls back to -1.
    QTest::keyClicks(edit_, QStringLiteral("x"));
    EXPECT_FALSE(edit_->isHintShown());
    EXPECT_EQ(edit_->hintIndex(), -1);
    EXPECT_EQ(hidden_.count(), 1);
}

TEST_F(HintEdit, EitherCaseOffersOneOfTheCaseVariants) {
    for (const QString& typed : {QStringLiteral("an"), QStringLiteral("AN")}) {
        edit_->clear();
        QTest::keyClicks(edit_, typed);
        ASSERT_TRUE(edit_->isHintShown());
        EXPECT_EQ(edit_->hintText().compare(QStringLiteral("anna"), Qt::CaseInsensitive), 0);
    }
}

TEST_F(HintEdit, EmptyTextOrASingleBlankSearchesNothing) {
    QTest::keyClicks(edit_, QStringLiteral(" "));
    EXPECT_FALSE(edit_->isHintShown());
    EXPECT_EQ(shown_.count(), 0);
}

TEST_F(HintEdit, UpAndDownStepThroughTheListWithinItsEnds) {
    QTest::keyClicks(edit_, QStringLiteral("d"));
    ASSERT_EQ(edit_->hintText(), QStringLiteral("Dora"));
    const qsizetype last = edit_->completions().count() - 1;
    ASSERT_EQ(edit_->hintIndex(), last);
    // "Dora" is the last entry, so Down has nowhere to go and must not wrap round to the start.
    QTest::keyClick(edit_, Qt::Key_Down);
    EXPECT_EQ(edit_->hintIndex(), last);
    QTest::keyClick(edit_, Qt::Key_Up);
    EXPECT_EQ(edit_->hintText(), QStringLiteral("Claudia"));
    // Ten steps are more than the four left above "Claudia", so the surplus ones must stop at
    // index 0.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(edit_, Qt::Key_Up);
    EXPECT_EQ(edit_->hintIndex(), 0);
    EXPECT_EQ(edit_->hintText(), edit_->completions().at(0));
    EXPECT_EQ(edit_->text(), QStringLiteral("d")); // the field keeps what was typed
}

TEST_F(HintEdit, UpAndDownWithoutHintChangeNothing) {
    QTest::keyClicks(edit_, QStringLiteral("zz"));
    QTest::keyClick(edit_, Qt::Key_Down);
    QTest::keyClick(edit_, Qt::Key_Up);
    EXPECT_FALSE(edit_->isHintShown());
    EXPECT_EQ(edit_->text(), QStringLiteral("zz"));
}

TEST_F(HintEdit, EnterCopiesTheHintAndPutsTheCaretAtTheEnd) {
    QTest::keyClicks(edit_, QStringLiteral("cl"));
    QTest::keyClick(edit_, Qt::Key_Down);
    // Read after the Down key, because the entry reached depends on which match the search
    // returned first.
    const QString chosen = edit_->hintText();
    QTest::keyClick(edit_, Qt::Key_Return);
    EXPECT_EQ(edit_->text(), chosen);
    EXPECT_EQ(edit_->cursorPosition(), chosen.size());
    // Enter takes over the name but leaves the hint showing.
    EXPECT_EQ(edit_->hintText(), chosen);
}

TEST_F(HintEdit, LeavingTheFieldHidesTheHintAndRemembersNewNames) {
    QTest::keyClicks(edit_, QStringLiteral("Bernhard"));
    EXPECT_FALSE(edit_->isHintShown());
    // Losing the focus is what stores the typed name in the list.
    other_->setFocus();
    EXPECT_GE(edit_->completions().find(QStringLiteral("bernh")), 0);

    // Taken after "Bernhard" was added, so that the comparison at the end concerns the completed
    // name alone.
    const qsizetype before = edit_->completions().count();
    edit_->setFocus();
    edit_->clear();
    QTest::keyClicks(edit_, QStringLiteral("an"));
    QTest::keyClick(edit_, Qt::Key_Return);
    ASSERT_TRUE(edit_->isHintShown());
    other_->setFocus();
    EXPECT_FALSE(edit_->isHintShown());
    EXPECT_EQ(edit_->completions().count(), before); // the completed name is known already
}

TEST_F(HintEdit, SelectionStyleWritesTheCompletionIntoTheField) {
    edit_->setStyle(widgets::LineEdit::Style::Selection);
    QTest::keyClicks(edit_, QStringLiteral("ber"));
    EXPECT_FALSE(edit_->isHintShown());
    // The field takes the entry's own spelling, so "ber" turns into "Bernd", and the added "nd" is
    // selected for the next key to overwrite.
    EXPECT_EQ(edit_->text(), QStringLiteral("Bernd"));
    EXPECT_EQ(edit_->selectedText(), QStringLiteral("nd"));
    QTest::keyClick(edit_, Qt::Key_Backspace);
    EXPECT_EQ(edit_->text(), QStringLiteral("Ber")); // deleting is not completed again
}
