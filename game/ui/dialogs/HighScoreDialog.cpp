#include "game/ui/dialogs/HighScoreDialog.h"

#include "game/ui/dialogs/HighScorePicture.h"
#include "widgets/Button.h"

#include <QPainter>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kMargin = 10;
constexpr QSize kButtonSize{110, 24};

} // namespace

class HighScoreDialog::PaintBox : public QWidget {
public:
    explicit PaintBox(HighScoreDialog& owner)
        : QWidget(&owner)
        , owner_(owner) {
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
    , paintBox_(new PaintBox(*this)) {
    setHelpTopic(QStringLiteral("highscore"));
    const int left = contentLeft();
    const int buttonTop = kMargin + kPaintArea.height() + kMargin;
    setFixedSize(left + kPaintArea.width() + kMargin, buttonTop + kButtonSize.height() + kMargin);
    paintBox_->setGeometry(QRect(QPoint(left, kMargin), kPaintArea));
    paintBox_->setObjectName(QStringLiteral("PaintBox1"));
    background_ = stripeBackground();

    addButton({QStringLiteral("Schliessen"), kGreen, QRect(QPoint(left, buttonTop), kButtonSize),
               "KoButton1", DefaultAndCancel},
              &HighScoreDialog::koButton1Click);
    addButton({QStringLiteral("Hilfe"), kYellow,
               QRect(QPoint(width() - kMargin - kButtonSize.width(), buttonTop), kButtonSize),
               "KoButton2"},
              &HighScoreDialog::koButton2Click);

    startTimer_.setSingleShot(true);
    startTimer_.setInterval(kStartDelayMilliseconds);
    connect(&startTimer_, &QTimer::timeout, this, &HighScoreDialog::timer1Timer);
    frameTimer_.setInterval(kFrameMilliseconds);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &HighScoreDialog::nextFrame);
}

void HighScoreDialog::showHighScores() {
    centreOnScreen(*this);
    exec();
}

QImage HighScoreDialog::currentFrame() const {
    return frame(background_, offset_, list_);
}

void HighScoreDialog::showEvent(QShowEvent* event) {
    FramedDialog::showEvent(event);
    offset_ = kFirstOffset;
    startTimer_.start();
}

void HighScoreDialog::hideEvent(QHideEvent* event) {
    startTimer_.stop();
    frameTimer_.stop();
    FramedDialog::hideEvent(event);
}

void HighScoreDialog::timer1Timer() {
    offset_ = kFirstOffset;
    paintBox_->update();
    frameTimer_.start();
}

void HighScoreDialog::nextFrame() {
    offset_ = nextOffset(offset_);
    paintBox_->update();
}

void HighScoreDialog::koButton1Click() {
    accept();
}

void HighScoreDialog::koButton2Click() {
    showHelp();
}

} // namespace zorbel::ui::dialogs
