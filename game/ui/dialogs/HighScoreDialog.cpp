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
        , m_owner(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, m_owner.currentFrame());
    }

private:
    HighScoreDialog& m_owner;
};

HighScoreDialog::HighScoreDialog(const store::HighScoreList& list, QWidget* parent)
    : FramedDialog(QStringLiteral("Hier sehen Sie die \"Hall Of Fame\" von Zorbel..."),
                QStringLiteral(" HighScore"), QSize(0, 0), parent)
    , m_list(list)
    , m_paintBox(new PaintBox(*this)) {
    setHelpTopic(QStringLiteral("highscore"));
    const int left = contentLeft();
    const int buttonTop = margin + highscore::paintArea.height() + margin;
    setFixedSize(left + highscore::paintArea.width() + margin,
                 buttonTop + buttonSize.height() + margin);
    m_paintBox->setGeometry(QRect(QPoint(left, margin), highscore::paintArea));
    m_paintBox->setObjectName(QStringLiteral("PaintBox1"));
    m_background = highscore::stripeBackground();

    addButton({QStringLiteral("Schliessen"), dialogs::kGreen,
               QRect(QPoint(left, buttonTop), buttonSize), "KoButton1", dialogs::DefaultAndCancel},
              &HighScoreDialog::KoButton1Click);
    addButton({QStringLiteral("Hilfe"), dialogs::kYellow,
               QRect(QPoint(width() - margin - buttonSize.width(), buttonTop), buttonSize),
               "KoButton2"},
              &HighScoreDialog::KoButton2Click);

    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(startDelayMilliseconds);
    connect(&m_startTimer, &QTimer::timeout, this, &HighScoreDialog::Timer1Timer);
    m_frameTimer.setInterval(frameMilliseconds);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &HighScoreDialog::nextFrame);
}

void HighScoreDialog::ShowHighScores() {
    centreOnScreen(*this);
    exec();
}

QImage HighScoreDialog::currentFrame() const {
    return highscore::frame(m_background, m_offset, m_list);
}

void HighScoreDialog::showEvent(QShowEvent* event) {
    FramedDialog::showEvent(event);
    m_offset = highscore::firstOffset;
    m_startTimer.start();
}

void HighScoreDialog::hideEvent(QHideEvent* event) {
    m_startTimer.stop();
    m_frameTimer.stop();
    FramedDialog::hideEvent(event);
}

void HighScoreDialog::Timer1Timer() {
    m_offset = highscore::firstOffset;
    m_paintBox->update();
    m_frameTimer.start();
}

void HighScoreDialog::nextFrame() {
    m_offset = highscore::nextOffset(m_offset);
    m_paintBox->update();
}

void HighScoreDialog::KoButton1Click() {
    accept();
}

void HighScoreDialog::KoButton2Click() {
    showHelp();
}
