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
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(10, 40, 10, 10);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->completions().addAll({QStringLiteral("anna"), QStringLiteral("Anna"),
                                    QStringLiteral("Bernd"), QStringLiteral("Clara"),
                                    QStringLiteral("Claudia"), QStringLiteral("Dora")});
        showActive(window);
        edit->setFocus();
    }

    QWidget window;
    LineEdit* edit = new LineEdit;
    QLineEdit* other = new QLineEdit;
    QSignalSpy shown{edit, &LineEdit::tipShown};
    QSignalSpy hidden{edit, &LineEdit::tipHidden};
};

} // namespace

TEST_F(HintEdit, TypingShowsTheCompletionAboveTheField) {
    QTest::keyClicks(edit, QStringLiteral("cla"));
    ASSERT_TRUE(edit->isHintShown());
    EXPECT_TRUE(edit->hintText().startsWith(QStringLiteral("Cla")));
    EXPECT_EQ(shown.count(), 1); // raised once, not for every letter

    auto* hint = window.findChild<QLabel*>(QStringLiteral("koEditHint"));
    ASSERT_NE(hint, nullptr);
    const QPoint fieldTopLeft = edit->mapTo(&window, QPoint(0, 0));
    EXPECT_EQ(hint->geometry().left(), fieldTopLeft.x());
    EXPECT_EQ(hint->geometry().bottom() + 1, fieldTopLeft.y());

    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_FALSE(edit->isHintShown());
    EXPECT_EQ(edit->hintIndex(), -1);
    EXPECT_EQ(hidden.count(), 1);
}

TEST_F(HintEdit, EitherCaseOffersOneOfTheCaseVariants) {
    for (const QString& typed : {QStringLiteral("an"), QStringLiteral("AN")}) {
        edit->clear();
        QTest::keyClicks(edit, typed);
        ASSERT_TRUE(edit->isHintShown());
        EXPECT_EQ(edit->hintText().compare(QStringLiteral("anna"), Qt::CaseInsensitive), 0);
    }
}

TEST_F(HintEdit, EmptyTextOrASingleBlankSearchesNothing) {
    QTest::keyClicks(edit, QStringLiteral(" "));
    EXPECT_FALSE(edit->isHintShown());
    EXPECT_EQ(shown.count(), 0);
}

TEST_F(HintEdit, UpAndDownStepThroughTheListWithinItsEnds) {
    QTest::keyClicks(edit, QStringLiteral("d"));
    ASSERT_EQ(edit->hintText(), QStringLiteral("Dora"));
    const qsizetype last = edit->completions().count() - 1;
    ASSERT_EQ(edit->hintIndex(), last);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->hintIndex(), last);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->hintText(), QStringLiteral("Claudia"));
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->hintIndex(), 0);
    EXPECT_EQ(edit->hintText(), edit->completions().at(0));
    EXPECT_EQ(edit->text(), QStringLiteral("d")); // the field keeps what was typed
}

TEST_F(HintEdit, UpAndDownWithoutHintChangeNothing) {
    QTest::keyClicks(edit, QStringLiteral("zz"));
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_FALSE(edit->isHintShown());
    EXPECT_EQ(edit->text(), QStringLiteral("zz"));
}

TEST_F(HintEdit, EnterCopiesTheHintAndPutsTheCaretAtTheEnd) {
    QTest::keyClicks(edit, QStringLiteral("cl"));
    QTest::keyClick(edit, Qt::Key_Down);
    const QString chosen = edit->hintText();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), chosen);
    EXPECT_EQ(edit->cursorPosition(), chosen.size());
    EXPECT_EQ(edit->hintText(), chosen);
}

TEST_F(HintEdit, LeavingTheFieldHidesTheHintAndRemembersNewNames) {
    QTest::keyClicks(edit, QStringLiteral("Bernhard"));
    EXPECT_FALSE(edit->isHintShown());
    other->setFocus();
    EXPECT_GE(edit->completions().find(QStringLiteral("bernh")), 0);

    const qsizetype before = edit->completions().count();
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("an"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(edit->isHintShown());
    other->setFocus();
    EXPECT_FALSE(edit->isHintShown());
    EXPECT_EQ(edit->completions().count(), before); // the completed name is known already
}

TEST_F(HintEdit, SelectionStyleWritesTheCompletionIntoTheField) {
    edit->setStil(LineEdit::dsSelection);
    QTest::keyClicks(edit, QStringLiteral("ber"));
    EXPECT_FALSE(edit->isHintShown());
    EXPECT_EQ(edit->text(), QStringLiteral("Bernd"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("nd"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("Ber")); // deleting is not completed again
}
