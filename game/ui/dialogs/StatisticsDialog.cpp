/*
 * Shows a player's totals on seven-segment displays and can delete that player's statistics.
 * showStatistics fills the list and runs the dialog; a new selection, a refill and the window
 * becoming active again all lead to showTotals, which reads the selected player from the store
 * anew. The dialog holds the totals nowhere but in the displays, and shownTotals reads them back
 * from there. hasData_ tells real names from the placeholder entry, so it has to match the list
 * before the current text is used as a name.
 */
#include "game/ui/dialogs/StatisticsDialog.h"

#include "game/ui/dialogs/MessageBox.h"
#include "widgets/Button.h"
#include "widgets/SevenSegmentDisplay.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kMargin = 10;
constexpr float kDisplayScale = 0.28f;
constexpr int kDigits = 4;
constexpr int kColumnWidth = 188;
constexpr int kRowStep = 48;
constexpr int kFirstRowTop = 92;
constexpr int kButtonTop = 328;
constexpr QSize kButtonSize{110, 24};
// Put into the list when there are no names. The flag hasData_ and not this text marks the case,
// so a player of the same name would still work.
const QString kNoData = QStringLiteral("Keine Daten");

} // namespace

StatisticsDialog::StatisticsDialog(QWidget* parent)
    : FramedDialog(QStringLiteral("Eine kleine Spielerstatistik"),
                   QStringLiteral(" Spieler-Statistik"), kDialogSize, parent)
    , players_(new QComboBox(this)) {
    setHelpTopic(QStringLiteral("statis"));
    const int left = contentLeft();
    auto* intro = new QLabel(QStringLiteral("Wählen Sie bitte einen Spieler aus,\n"
                                            "für den Sie eine ausführliche Statistik sehen "
                                            "möchten:"),
                             this);
    intro->setGeometry(left, kMargin, width() - left - kMargin, 32);
    players_->setObjectName(QStringLiteral("playerList"));
    players_->setGeometry(left, 48, width() - left - kMargin - 40, 24);
    // The slot drops the index and reads the current text itself. Nothing fires yet because the
    // list is empty; adding entries before the displays below exist would lead showTotals to null
    // pointers.
    connect(players_, &QComboBox::currentIndexChanged, this, &StatisticsDialog::showTotals);

    // Worked out before any display exists, since labels and displays are both placed by it. It
    // holds only while each display gets this same scale and digit count.
    const QSize displaySize = widgets::SevenSegmentDisplay::displaySize(kDisplayScale, kDigits);
    const auto addDisplay = [&](const QString& caption,
                                widgets::SevenSegmentDisplay::DigitColour colour, int column,
                                int row) {
        // Cells are counted from 0: column 1, row 2 gives x = left + 188 and y = 92 + 2 * 48 =
        // 188.
        const int x = left + column * kColumnWidth;
        const int y = kFirstRowTop + row * kRowStep;
        auto* label = new QLabel(caption, this);
        label->setGeometry(x, y, kColumnWidth - displaySize.width() - 4, displaySize.height());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* display = new widgets::SevenSegmentDisplay(this);
        display->setDigitCount(kDigits);
        display->setScale(kDisplayScale);
        display->setDigitColour(colour);
        // The display starts where its label ends and stops 4 pixels short of the next column.
        display->move(x + kColumnWidth - displaySize.width() - 4, y);
        return display;
    };
    games_ = addDisplay(QStringLiteral("Gesamtspiele"),
                        widgets::SevenSegmentDisplay::DigitColour::Green, 0, 0);
    points_ = addDisplay(QStringLiteral("Gesamtpunkte"),
                         widgets::SevenSegmentDisplay::DigitColour::Green, 1, 0);
    // The index is the place minus one, in line with the `places` of the totals.
    places_[0] = addDisplay(QStringLiteral("1. Platz (mal 4)"),
                            widgets::SevenSegmentDisplay::DigitColour::Yellow, 0, 1);
    places_[1] = addDisplay(QStringLiteral("2. Platz (mal 3)"),
                            widgets::SevenSegmentDisplay::DigitColour::Yellow, 1, 1);
    places_[2] = addDisplay(QStringLiteral("3. Platz (mal 2)"),
                            widgets::SevenSegmentDisplay::DigitColour::Yellow, 0, 2);
    places_[3] = addDisplay(QStringLiteral("4. Platz (einfach)"),
                            widgets::SevenSegmentDisplay::DigitColour::Yellow, 1, 2);

    // This line sits below the three rows with 8 pixels extra: 92 + 3 * 48 + 8 = 244.
    const int thrownTop = kFirstRowTop + 3 * kRowStep + 8;
    auto* before = new QLabel(QStringLiteral("Spieler wurde"), this);
    before->setGeometry(left, thrownTop, 90, displaySize.height());
    thrownOut_ = new widgets::SevenSegmentDisplay(this);
    thrownOut_->setDigitCount(kDigits);
    thrownOut_->setScale(kDisplayScale);
    thrownOut_->setDigitColour(widgets::SevenSegmentDisplay::DigitColour::Red);
    thrownOut_->move(left + 92, thrownTop);
    auto* after = new QLabel(QStringLiteral("mal rausgeschmissen"), this);
    after->setGeometry(left + 92 + displaySize.width() + 10, thrownTop, 160, displaySize.height());

    addButton({QStringLiteral("Schließen"), kGreen, QRect(QPoint(left, kButtonTop), kButtonSize),
               "closeButton", DefaultAndCancel},
              &QDialog::accept);
    addButton({QStringLiteral("Spieler löschen"), kRed,
               QRect(QPoint(left + kButtonSize.width() + 12, kButtonTop), kButtonSize),
               "deleteButton"},
              &StatisticsDialog::deleteSelectedPlayer);
    addButton({QStringLiteral("Hilfe"), kYellow,
               QRect(QPoint(width() - kMargin - kButtonSize.width(), kButtonTop), kButtonSize),
               "helpButton"},
              &StatisticsDialog::showHelp);
}

void StatisticsDialog::showStatistics() {
    centreOnScreen(*this);
    // Has to run before exec, which returns only when the dialog is closed.
    fillList();
    exec();
}

void StatisticsDialog::fillList() {
    // clear and addItems change the current index and would call showTotals halfway, while
    // hasData_ still describes the old list. With the signals blocked, the totals are fetched by
    // the one call at the end.
    const QSignalBlocker block(players_);
    players_->clear();
    const QStringList names = store::listStatisticsNames();
    hasData_ = !names.isEmpty();
    players_->addItems(hasData_ ? names : QStringList{kNoData});
    players_->setCurrentIndex(0);
    showTotals();
}

store::StatisticsTotals StatisticsDialog::shownTotals() const {
    store::StatisticsTotals totals;
    totals.games = games_->value();
    totals.points = points_->value();
    for (std::size_t place = 0; place < places_.size(); ++place)
        totals.places[place] = places_[place]->value();
    totals.thrownOut = thrownOut_->value();
    return totals;
}

void StatisticsDialog::changeEvent(QEvent* event) {
    FramedDialog::changeEvent(event);
    // This event comes both when the window gains and when it loses activation; only the gain
    // rereads the totals, which picks up changes made in the meantime.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showTotals();
}

void StatisticsDialog::showTotals() {
    // The placeholder is never looked up as a player; empty totals are shown for it instead.
    const store::StatisticsTotals totals =
        hasData_ ? store::readStatisticsTotals(players_->currentText()) : store::StatisticsTotals{};
    games_->setValue(totals.games);
    points_->setValue(totals.points);
    for (std::size_t place = 0; place < places_.size(); ++place)
        places_[place]->setValue(totals.places[place]);
    thrownOut_->setValue(totals.thrownOut);
}

void StatisticsDialog::deleteSelectedPlayer() {
    if (!hasData_)
        return;
    // Taken before the question, so the name deleted is the one that was selected when the user
    // was asked.
    const QString name = players_->currentText();
    // Anything but a clear Yes ends here with the statistics untouched.
    if (messageBox(this,
                   QStringLiteral("Wollen Sie die Statistik für diesen Spieler wirklich löschen?"),
                   QStringLiteral("Frage"), core::MessageIcon::Question,
                   core::MessageButtons::YesNo) != core::MessageAnswer::Yes)
        return;
    if (!store::deleteStatistics(name)) {
        messageBox(this,
                   QStringLiteral("Die Statistik-Datei von \"%1\" konnte nicht "
                                  "gelöscht werden.")
                       .arg(name),
                   QStringLiteral("Fehler"), core::MessageIcon::Error);
    }
    // Runs after a failure as well: the list is built from the store again and the selection
    // returns to the first entry.
    fillList();
}

} // namespace zorbel::ui::dialogs
