// Names up to the length the dialogs allow stay readable where the game shows them: the seat
// panels and the dice dialog's prompt shrink their text, then cut the name at its end with "…";
// the points always stay, and the whole name is the tooltip. Run at 1× and at 2×.

#include "game/ui/SeatPanel.h"
#include "game/ui/dialogs/DiceWindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

const QString kShortName = QStringLiteral("Anna");
const QString kThirtyCharacters = QStringLiteral("Annabelle Kunigunde Hohenberg-");
const QString kFiftyCharacters =
    QStringLiteral("Maximiliane Kunigunde von Hohenzollern-Sigmaringen");
// As long as kFiftyCharacters but far wider in a proportional font, so it needs cutting where the
// other name of fifty letters may still fit once the text has shrunk.
const QString kFiftyWide(50, u'W');
const QChar kEllipsis(0x2026);

// The tooltip a person sees when the pointer rests on the widget; empty when none shows.
QString toolTipOf(QWidget* widget) {
    // Sent straight to the widget, so the test needs neither a real pointer nor the delay before a
    // tooltip appears.
    QHelpEvent hover(QEvent::ToolTip, widget->rect().center(),
                     widget->mapToGlobal(widget->rect().center()));
    QApplication::sendEvent(widget, &hover);
    // A widget without a tooltip ignores the event. Checking that as well as the visibility keeps
    // a tip left on the screen by an earlier call from being taken for this widget's.
    const QString text = hover.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

// The name as shown: whole, or a beginning of it followed by "…".
void expectNameOrItsBeginning(const QString& shown, const QString& name) {
    if (shown == name)
        return;
    // The check for "…" also guarantees that there is a last character to chop off. A failure here
    // leaves only this helper; the calling test goes on.
    ASSERT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
    EXPECT_TRUE(name.startsWith(shown.chopped(1))) << shown.toStdString();
}

TEST(LongNames, SeatPanelsShowTheNameAsFarAsItFitsAndAlwaysThePoints) {
    struct Case {
        QString name;
        int points;
        bool remote;
        bool computer;
    };
    // Points of one to three digits, with both marks or one or none. The last name looks like HTML
    // and has to come out with its tags as plain characters.
    const Case cases[] = {
        {kShortName, 0, false, false},       {kShortName, 12, true, true},
        {kThirtyCharacters, 7, false, true}, {kThirtyCharacters, 0, false, false},
        {kFiftyCharacters, 123, true, true}, {kFiftyCharacters, 5, false, false},
        {kFiftyWide, 99, false, true},       {QStringLiteral("<b>Fett</b>"), 3, false, false},
    };
    QWidget strip;
    auto* panel = new zorbel::ui::SeatPanel(1, &strip);
    strip.show();
    auto* label = panel->findChild<QLabel*>(QStringLiteral("seatName1"));
    ASSERT_NE(label, nullptr);
    // One panel serves all cases in turn, so a short name after a long one also shows that nothing
    // of the earlier cut or tooltip remains.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        panel->setMarks(c.remote, c.computer);
        panel->setPlayer(c.name, c.points);
        const QString points = QStringLiteral(" : %1").arg(c.points);
        EXPECT_EQ(panel->caption(), c.name + points);
        const QString shown = panel->shownCaption();
        ASSERT_TRUE(shown.endsWith(points)) << shown.toStdString();
        expectNameOrItsBeginning(shown.chopped(points.size()), c.name);

        // The text fits the panel and starts right of the marks.
        const QFontMetrics metrics(label->font());
        const int width = metrics.horizontalAdvance(shown);
        const QRect room = label->contentsRect();
        EXPECT_LE(width, room.width());
        // Takes the text as centred in the label: with the label at x 20, the room's centre at 49
        // and a text 60 wide, it starts at 20 + 49 - 30 = 39, and a visible mark must end left of
        // that.
        const int textLeft = label->x() + room.center().x() - width / 2;
        for (const char* mark : {"remoteMark1", "computerMark1"}) {
            const auto* icon = panel->findChild<QLabel*>(QLatin1String(mark));
            if (icon->isVisible()) {
                EXPECT_LT(icon->geometry().right(), textLeft) << mark;
            }
            EXPECT_EQ(icon->pixmap().devicePixelRatio(), icon->devicePixelRatioF())
                << mark << " is drawn for the screen";
        }
        EXPECT_GE(label->font().pixelSize(), 9);
        // The tooltip holds the name without the points, and only when the panel shows less than
        // the whole caption.
        EXPECT_EQ(toolTipOf(label), shown == c.name + points ? QString() : c.name);
    }
}

TEST(LongNames, TheDicePromptShowsTheNameAsFarAsItFits) {
    zorbel::ui::dialogs::DiceWindow dialog;
    const QString before = QStringLiteral("Klick' auf den Würfel, ");
    const QString after = QStringLiteral("...");
    int cut = 0;
    for (const QString& name : {kShortName, kThirtyCharacters, kFiftyCharacters, kFiftyWide}) {
        SCOPED_TRACE(name.toStdString());
        dialog.openFor(1, name, QImage(), true, false);
        EXPECT_EQ(dialog.prompt(), before + name + after);
        const QString shown = dialog.shownPrompt();
        ASSERT_TRUE(shown.startsWith(before) && shown.endsWith(after)) << shown.toStdString();
        expectNameOrItsBeginning(shown.mid(before.size()).chopped(after.size()), name);

        auto* prompt = dialog.findChild<QLabel*>(QStringLiteral("prompt"));
        // The height of 1000 leaves the wrapped text free to grow downwards, so the result is the
        // height it really needs. A single word too long to wrap shows up as excess width.
        const QRect needed = QFontMetrics(prompt->font())
                                 .boundingRect(QRect(QPoint(), QSize(prompt->width(), 1000)),
                                               Qt::TextWordWrap, shown);
        EXPECT_LE(needed.height(), prompt->height());
        EXPECT_LE(needed.width(), prompt->width());
        EXPECT_EQ(toolTipOf(prompt), shown == dialog.prompt() ? QString() : name);
        cut += shown != dialog.prompt();
    }
    EXPECT_EQ(cut, 1) << "only a name of fifty wide letters is cut";
    // The same dialog has just shown the widest name; a short one must bring back the full text
    // and the font size of 16 pixels.
    dialog.openFor(1, kShortName, QImage(), true, false);
    EXPECT_EQ(dialog.shownPrompt(), dialog.prompt());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("prompt"))->font().pixelSize(), 16);
}

} // namespace
