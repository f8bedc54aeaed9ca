#include "game/ui/dialogs/DiceWindow.h"

#include "game/assets/artwork/Artwork.h"
#include "game/display/pictures/Placeholders.h"
#include "game/ui/dialogs/DialogKit.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace zorbel::ui::dialogs {

namespace {

constexpr QPoint kPromptPosition{144, 16};
constexpr QRect kPictureFrame{20, 26, 113, 113};
constexpr QRect kPicture{6, 6, 100, 100};

QColor seatColour(int seat) {
    static const QColor kColours[] = {QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0xFF, 0x00),
                                      QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x00, 0xFF)};
    return seat >= 1 && seat <= 4 ? kColours[seat - 1] : QColor(Qt::gray);
}

} // namespace

DiceWindow::DiceWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
    , background_(assets::artwork::diceDialogBackground())
    , noPicture_(display::pictures::makeNoPicture()) {
    setWindowTitle(QStringLiteral("Würfeln..."));
    setFixedSize(kClientSize);
    setModal(false);
    // The whole window is painted here; no background erasing, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);

    label1_ = new QLabel(this); // the prompt is set for each player when the dialog opens
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont font = label1_->font();
    font.setBold(true);
    font.setPixelSize(16);
    label1_->setFont(font);
    label1_->move(kPromptPosition);
    label1_->resize(kDieArea.left() - kPromptPosition.x() - 8, 40);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setWordWrap(true);
    label1_->setAttribute(Qt::WA_TransparentForMouseEvents);

    panel1_ = new QFrame(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setGeometry(kPictureFrame);
    panel1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel1_->setLineWidth(2);
    panel1_->setAutoFillBackground(true);
    panel1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    image1_ = new QLabel(panel1_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(kPicture);
    image1_->setScaledContents(true);

    fadeTimer_.setInterval(kFadeInterval);
    connect(&fadeTimer_, &QTimer::timeout, this, &DiceWindow::fadeTimerTimer);
}

void DiceWindow::openFor(int seat, const QString& name, const QImage& picture, bool centre,
                         bool fadeIn) {
    QPalette palette = panel1_->palette();
    palette.setColor(QPalette::Window, seatColour(seat));
    panel1_->setPalette(palette);
    if (centre)
        centreOnScreen(*this);
    label1_->setText(QStringLiteral("Klick' auf den Würfel, ") + name + QStringLiteral("..."));
    image1_->setPixmap(QPixmap::fromImage(picture.isNull() ? noPicture_ : picture));
    fadeOnShow_ = fadeIn;
    transparency_ = 100;
    setWindowOpacity(opacityFor(100));
    if (isVisible()) {
        // Opened again before it was closed: the fade starts over.
        showEvent(nullptr);
    } else {
        show();
    }
    raise();
    repaint();
}

void DiceWindow::showEvent(QShowEvent*) {
    if (!composed_) {
        composeDie(6);
        composed_ = true;
    }
    if (fadeOnShow_) {
        transparency_ = 100;
        fadeTimer_.start();
    } else {
        stopFade();
    }
}

void DiceWindow::fadeTimerTimer() {
    if (transparency_ < 0) {
        stopFade();
        return;
    }
    setWindowOpacity(opacityFor(transparency_));
    transparency_ -= kFadeStep;
}

void DiceWindow::stopFade() {
    fadeTimer_.stop();
    transparency_ = 0;
    setWindowOpacity(1.0);
}

double DiceWindow::opacityFor(int transparency) {
    const int alpha = (100 - std::clamp(transparency, 0, 100)) * 255 / 100;
    return alpha / 255.0;
}

void DiceWindow::composeDie(int face) {
    face_ = face;
    dieImage_ = background_.copy(kDieArea).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&dieImage_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), kDieArea.size()), assets::artwork::dieFace(face));
}

void DiceWindow::showFace(int face) {
    composeDie(face);
    repaint(kDieArea);
}

QString DiceWindow::prompt() const {
    return label1_->text();
}

QColor DiceWindow::frameColour() const {
    return panel1_->palette().color(QPalette::Window);
}

void DiceWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, background_);
    painter.drawImage(kDieArea.topLeft(), dieImage_);
}

void DiceWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (kDieArea.contains(at)) {
        emit dieClicked(at.x() - kDieArea.left(), at.y() - kDieArea.top());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    dragCursor_ = event->globalPosition().toPoint();
    dragOrigin_ = pos();
}

void DiceWindow::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_)
        move(dragOrigin_ + event->globalPosition().toPoint() - dragCursor_);
}

void DiceWindow::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

void DiceWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_W) {
        emit dieClicked(0, 0);
        return;
    }
    // Escape must not close the dialog behind the game's back.
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

} // namespace zorbel::ui::dialogs
