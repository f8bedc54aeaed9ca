#pragma once

#include "game/store/HighScoreList.h"
#include "game/ui/dialogs/DialogKit.h"

#include <QImage>
#include <QTimer>

namespace zorbel::ui::dialogs {

// The "Hall Of Fame": the first 15 entries of the high score list over colour stripes that move
// down by one row every 21 ms while the window is open.
class HighScoreDialog : public FramedDialog {
    Q_OBJECT

public:
    static constexpr int kFrameMilliseconds = 21;
    static constexpr int kStartDelayMilliseconds = 200;

    // The list stays the caller's; the window shows it as it is when painted.
    explicit HighScoreDialog(const store::HighScoreList& list, QWidget* parent = nullptr);

    // Centred on the screen, modal.
    void showHighScores();

    int offset() const { return offset_; }
    bool isScrolling() const { return frameTimer_.isActive(); }
    // What the paint area shows now.
    QImage currentFrame() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class ScoreView;

    void startScrolling();
    void nextFrame();

    const store::HighScoreList& list_;
    ScoreView* scoreView_;
    QImage background_;
    int offset_ = 0;
    QTimer startTimer_;
    QTimer frameTimer_;
};

} // namespace zorbel::ui::dialogs
