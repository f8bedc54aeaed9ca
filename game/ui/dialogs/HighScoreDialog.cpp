#include "game/ui/dialogs/HighScoreDialog.h"

#include "game/ui/dialogs/HighScorePicture.h"
#include "widgets/Button.h"

#include <QPainter>

namespace {

constexpr int margin = 10;
constexpr QSize buttonSize{110, 24};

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
    const int buttonTop = margin + highscore::paintArea.height() + margin;
    setFixedSize(left + highscore::paintArea.width() + margin,
                 buttonTop + buttonSize.height() + margin);
    paintBox_->setGeometry(QRect(QPoint(left, margin), highscore::paintArea));
    paintBox_->setObjectName(QStringLiteral("PaintBox1"));
    background_ = highscore::stripeBackground();

    addButton({QStringLiteral("Schliessen"), dialogs::kGreen,
               QRect(QPoint(left, buttonTop), buttonSize), "KoButton1", dialogs::DefaultAndCancel},
              &HighScoreDialog::KoButton1Click);
    addButton({QStringLiteral("Hilfe"), dialogs::kYellow,
               QRect(QPoint(width() - margin - buttonSize.width(), buttonTop), buttonSize),
               "KoButton2"},
              &HighScoreDialog::KoButton2Click);

    startTimer_.setSingleShot(true);
    startTimer_.setInterval(startDelayMilliseconds);
    connect(&startTimer_, &QTimer::timeout, this, &HighScoreDialog::Timer1Timer);
    frameTimer_.setInterval(frameMilliseconds);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &HighScoreDialog::nextFrame);
}

void HighScoreDialog::ShowHighScores() {
    centreOnScreen(*this);
    exec();
}

QImage HighScoreDialog::currentFrame() const {
    return highscore::frame(background_, offset_, list_);
}

void HighScoreDialog::showEvent(QShowEvent* event) {
    FramedDialog::showEvent(event);
    offset_ = highscore::firstOffset;
    startTimer_.start();
}

void HighScoreDialog::hideEvent(QHideEvent* event) {
    startTimer_.stop();
    frameTimer_.stop();
    FramedDialog::hideEvent(event);
}

void HighScoreDialog::Timer1Timer() {
    offset_ = highscore::firstOffset;
    paintBox_->update();
    frameTimer_.start();
}

void HighScoreDialog::nextFrame() {
    offset_ = highscore::nextOffset(offset_);
    paintBox_->update();
}

void HighScoreDialog::KoButton1Click() {
    accept();
}

void HighScoreDialog::KoButton2Click() {
    showHelp();
}
