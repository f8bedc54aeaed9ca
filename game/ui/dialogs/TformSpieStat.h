#pragma once

#include "store/Statistics.h"
#include "ui/dialogs/DialogKit.h"

#include <array>

class QComboBox;
class TSiebenSeg;

// "Eine kleine Spielerstatistik": a player's totals from the statistics file, in seven-segment
// displays, and the deletion of a player's file.
class TformSpieStat : public dialogs::TKoDialog {
    Q_OBJECT

public:
    static constexpr QSize dialogSize{430, 365};

    explicit TformSpieStat(QWidget* parent = nullptr);

    // Centred on the screen, modal; the list is filled anew with the names that have a file.
    void ShowStatistics();

    // Fills the list with the names that have a statistics file (or "Keine Daten"), selects the
    // first and shows its totals.
    void fillList();
    QComboBox* playerList() const { return m_players; }
    // The totals the displays show.
    store::StatisticsTotals shownTotals() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showTotals();
    void ComboBox1Change();
    void KoButton1Click();
    void KoButton2Click();
    void KoButton3Click();

    QComboBox* m_players;
    bool m_hasData = false;
    TSiebenSeg* m_games = nullptr;
    TSiebenSeg* m_points = nullptr;
    std::array<TSiebenSeg*, 4> m_places{};
    TSiebenSeg* m_thrownOut = nullptr;
};
