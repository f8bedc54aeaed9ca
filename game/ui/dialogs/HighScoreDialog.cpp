/*
 * Shows the high scores over moving stripes in a modal window driven by two timers. Showing it
 * sets the offset back and starts one wait of 200 ms; after that the frame timer advances the
 * offset and asks for a repaint every 21 ms. Each repaint builds a whole frame from the
 * background, the offset and the list, so the offset is all that the scrolling changes. Hiding
 * stops both timers.
 */
#include "game/ui/dialogs/HighScoreDialog.h"

#include "game/ui/dialogs/HighScorePicture.h"
#include "widgets/Button.h"

#include <QPainter>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kMargin = 10;
constexpr QSize kButtonSize{110, 24};

} // namespace

class HighScoreDialog::ScoreView : public QWidget {
public:
    explicit ScoreView(HighScoreDialog& owner)
        : QWidget(&owner)
        , owner_(owner) {
        // The frame covers the whole view, so Qt need not erase it first, which could flicker
        // between frames.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, owner_.currentFrame());
    }

private:
    HighScoreDialog& owner_;
};

HighScoreDialog::HighScoreDialog(const store::HighScoreList& list, QWidget* parent)
    : FramedDialog(QStringLiteral("Hier sehen Sie die \"Hall Of Fame\" von Zorbel..."),
                   QStringLiteral(" HighScore"), QSize(0, 0), parent)
    , list_(list)
    , scoreView_(new ScoreView(*this)) {
    setHelpTopic(QStringLiteral("highscore"));
    const int left = contentLeft();
    const int buttonTop = kMargin + kPaintArea.height() + kMargin;
    // The height is 10 + 351 + 10 + 24 + 10 = 405 pixels.
    setFixedSize(left + kPaintArea.width() + kMargin, buttonTop + kButtonSize.height() + kMargin);
    scoreView_->setGeometry(QRect(QPoint(left, kMargin), kPaintArea));
    scoreView_->setObjectName(QStringLiteral("scoreView"));
    // The stripes stay the same while the window lives, so they are drawn once and only shifted
    // for each frame.
    background_ = stripeBackground();

    addButton({QStringLiteral("Schließen"), kGreen, QRect(QPoint(left, buttonTop), kButtonSize),
               "closeButton", DefaultAndCancel},
              &QDialog::accept);
    addButton({QStringLiteral("Hilfe"), kYellow,
               QRect(QPoint(width() - kMargin - kButtonSize.width(), buttonTop), kButtonSize),
               "helpButton"},
              &HighScoreDialog::showHelp);

    startTimer_.setSingleShot(true);
    startTimer_.setInterval(kStartDelayMilliseconds);
    connect(&startTimer_, &QTimer::timeout, this, &HighScoreDialog::startScrolling);
    frameTimer_.setInterval(kFrameMilliseconds);
    // A coarse timer may be off by about 5 %, which could show as uneven scrolling.
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &HighScoreDialog::nextFrame);
}

void HighScoreDialog::showHighScores() {
    centreOnScreen(*this);
    exec();
}

QImage HighScoreDialog::currentFrame() const {
    // The ratio is read for each frame, so the text stays sharp after a move to a screen with
    // another scale.
    return frame(background_, offset_, list_, scoreView_->devicePixelRatioF());
}

void HighScoreDialog::showEvent(QShowEvent* event) {
    FramedDialog::showEvent(event);
    offset_ = kFirstOffset;
    startTimer_.start();
}

void HighScoreDialog::hideEvent(QHideEvent* event) {
    // The window can close within the first 200 ms; a start timer left running would then set a
    // hidden window scrolling.
    startTimer_.stop();
    frameTimer_.stop();
    FramedDialog::hideEvent(event);
}

void HighScoreDialog::startScrolling() {
    offset_ = kFirstOffset;
    scoreView_->update();
    frameTimer_.start();
}

void HighScoreDialog::nextFrame() {
    offset_ = nextOffset(offset_);
    scoreView_->update();
}

} // namespace zorbel::ui::dialogs
