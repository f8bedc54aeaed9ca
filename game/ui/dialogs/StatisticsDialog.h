#pragma once

#include "game/store/Statistics.h"
#include "game/ui/dialogs/DialogKit.h"

#include <array>

class QComboBox;

namespace widgets {
class SevenSegmentDisplay;
} // namespace widgets

namespace zorbel::ui::dialogs {

// "Eine kleine Spielerstatistik": a player's totals from the statistics file, in seven-segment
// displays, and the deletion of a player's file.
class StatisticsDialog : public FramedDialog {
    Q_OBJECT

public:
    static constexpr QSize kDialogSize{430, 365};

    explicit StatisticsDialog(QWidget* parent = nullptr);

    // Centred on the screen, modal; the list is filled anew with the names that have a file.
    void showStatistics();

    // Fills the list with the names that have a statistics file (or "Keine Daten"), selects the
    // first and shows its totals.
    void fillList();
    QComboBox* playerList() const { return players_; }
    // The totals the displays show.
    store::StatisticsTotals shownTotals() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showTotals();
    void deleteSelectedPlayer();

    QComboBox* players_;
    bool hasData_ = false;
    widgets::SevenSegmentDisplay* games_ = nullptr;
    widgets::SevenSegmentDisplay* points_ = nullptr;
    std::array<widgets::SevenSegmentDisplay*, 4> places_{};
    widgets::SevenSegmentDisplay* thrownOut_ = nullptr;
};

} // namespace zorbel::ui::dialogs
