/*
 * Shows whose turn it is to roll, with prompt, picture and die, and reports a request to roll
 * through dieClicked without choosing a number itself. openFor fills in the player's data and
 * shows the window, and showEvent then prepares the first die image and starts or skips the fade.
 * Later faces come in through showFace. Background and die are kept as ready images, so painting
 * only copies them, while prompt and picture are child widgets on top.
 */
#include "game/ui/dialogs/DiceWindow.h"

#include "game/assets/artwork/Artwork.h"
#include "game/display/pictures/Placeholders.h"
#include "game/ui/dialogs/DialogKit.h"
#include "game/ui/dialogs/FittedName.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace zorbel::ui::dialogs {

namespace {

constexpr QPoint kPromptPosition{144, 16};
constexpr int kPromptPixelSize = 16;
constexpr int kSmallestPromptPixelSize = 11;
constexpr QRect kPictureFrame{20, 26, 113, 113};
// Relative to the frame, not the window. The 100 pixel picture leaves 6 pixels at the left and top
// and 7 at the right and bottom, where the seat's colour shows.
constexpr QRect kPicture{6, 6, 100, 100};

QColor seatColour(int seat) {
    static const QColor kColours[] = {QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0xFF, 0x00),
                                      QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x00, 0xFF)};
    // The range is checked before the array is indexed; a number outside 1 to 4 gets grey.
    return seat >= 1 && seat <= 4 ? kColours[seat - 1] : QColor(Qt::gray);
}

} // namespace

// The pictures are painted for the screen's pixel ratio, so that they stay sharp where the
// screen scales.
DiceWindow::DiceWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
    , background_(assets::artwork::diceDialogBackground(devicePixelRatioF()))
    , noPicture_(display::pictures::makeNoPicture(devicePixelRatioF())) {
    setWindowTitle(QStringLiteral("Würfeln..."));
    setFixedSize(kClientSize);
    setModal(false);
    // The whole window is painted here; no background erasing, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // The prompt is set for each player when the dialog opens. It lets presses through to the
    // dialog, which is dragged by its background.
    prompt_ = new QLabel(this);
    prompt_->setObjectName(QStringLiteral("prompt"));
    prompt_->move(kPromptPosition);
    // The prompt ends 8 pixels before the die: 390 - 144 - 8 makes it 238 wide.
    prompt_->resize(kDieArea.left() - kPromptPosition.x() - 8, 40);
    prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    prompt_->setWordWrap(true);
    prompt_->setTextFormat(Qt::PlainText);

    pictureFrame_ = new QFrame(this);
    pictureFrame_->setObjectName(QStringLiteral("pictureFrame"));
    pictureFrame_->setGeometry(kPictureFrame);
    pictureFrame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pictureFrame_->setLineWidth(2);
    pictureFrame_->setAutoFillBackground(true);
    // Presses on the picture reach the dialog too, so it can be dragged from there.
    pictureFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_ = new QLabel(pictureFrame_);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setGeometry(kPicture);
    // A picture of any size is stretched to the label's square.
    picture_->setScaledContents(true);

    fadeTimer_.setInterval(kFadeInterval);
    connect(&fadeTimer_, &QTimer::timeout, this, &DiceWindow::fadeStep);
}

void DiceWindow::openFor(int seat, const QString& name, const QImage& picture, bool centre,
                         bool fadeIn) {
    QPalette palette = pictureFrame_->palette();
    palette.setColor(QPalette::Window, seatColour(seat));
    pictureFrame_->setPalette(palette);
    if (centre)
        centreOnScreen(*this);
    showPrompt(name);
    picture_->setPixmap(QPixmap::fromImage(picture.isNull() ? noPicture_ : picture));
    fadeOnShow_ = fadeIn;
    // The window is made fully transparent before it is shown, so it does not flash up before the
    // fade. Without a fade, showEvent makes it opaque again through stopFade.
    transparency_ = 100;
    setWindowOpacity(opacityFor(100));
    // show() sends no show event to a window that is already visible, hence the direct call.
    if (isVisible()) {
        // Opened again before it was closed: the fade starts over.
        showEvent(nullptr);
    } else {
        show();
    }
    raise();
    repaint();
}

// A long name makes the prompt smaller, then loses its end; the tooltip names the player.
void DiceWindow::showPrompt(const QString& name) {
    // Weight and size are set afresh for each player, because the label still has the font fitted
    // to the previous name.
    QFont font = prompt_->font();
    font.setBold(true);
    font.setPixelSize(kPromptPixelSize);
    const NameInText prompt{QStringLiteral("Klick' auf den Würfel, "), name, QStringLiteral("...")};
    const FittedName fitted =
        fitName(prompt, font, kSmallestPromptPixelSize, prompt_->size(), Qt::TextWordWrap);
    prompt_->setFont(fitted.font);
    prompt_->setText(fitted.text);
    prompt_->setToolTip(fitted.nameCut ? name : QString());
    promptText_ = prompt.before + prompt.name + prompt.after;
}

// The event is not used and not passed on, since openFor also calls this with a null pointer. The
// first showing composes face 6 so that paintEvent has a die to draw; later ones keep the face
// shown last.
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

// Each tick shows the current value and then lowers it by kFadeStep: 100, 93, 86 and so on down to
// 2. That leaves -5, which the next tick takes as the end.
void DiceWindow::fadeStep() {
    if (transparency_ < 0) {
        stopFade();
        return;
    }
    setWindowOpacity(opacityFor(transparency_));
    transparency_ -= kFadeStep;
}

// Also works when no fade is running, and leaves the window fully opaque either way.
void DiceWindow::stopFade() {
    fadeTimer_.stop();
    transparency_ = 0;
    setWindowOpacity(1.0);
}

double DiceWindow::opacityFor(int transparency) {
    // Clamped first, then divided as integers, which rounds down to a whole alpha step: 93 percent
    // gives 7 * 255 / 100 = 17, an opacity of 17 / 255.
    const int alpha = (100 - std::clamp(transparency, 0, 100)) * 255 / 100;
    return alpha / 255.0;
}

void DiceWindow::composeDie(int face) {
    face_ = face;
    const qreal ratio = background_.devicePixelRatio();
    // copy() counts in image pixels, so the die area is scaled by the background's own ratio: at 2
    // it is 200 by 200 pixels from (780, 64). Starting from a fresh piece of background leaves
    // nothing of the previous face.
    dieImage_ = background_.copy(QRect(kDieArea.topLeft() * ratio, kDieArea.size() * ratio))
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is created, so that the face is drawn in layout units.
    dieImage_.setDevicePixelRatio(ratio);
    QPainter painter(&dieImage_);
    painter.drawImage(QPoint(0, 0), assets::artwork::dieFace(face, ratio));
}

void DiceWindow::showFace(int face) {
    composeDie(face);
    // repaint draws before it returns, where update would wait for the event loop and could merge
    // several faces into one.
    repaint(kDieArea);
}

QString DiceWindow::prompt() const {
    return promptText_;
}

QString DiceWindow::shownPrompt() const {
    return prompt_->text();
}

QColor DiceWindow::frameColour() const {
    return pictureFrame_->palette().color(QPalette::Window);
}

// Every pixel of the region must be covered here, because Qt does not erase an opaque-painting
// window. The clip keeps a repaint of the die from redrawing the rest.
void DiceWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, background_);
    painter.drawImage(kDieArea.topLeft(), dieImage_);
}

void DiceWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Any mouse button counts on the die, and such a press starts no drag. The point is sent
    // relative to the die area: a press at (400, 50) becomes (10, 18).
    if (kDieArea.contains(at)) {
        emit dieClicked(at.x() - kDieArea.left(), at.y() - kDieArea.top());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    // Global positions are used because local ones shift with the moving window. With the window
    // at (200, 100), a cursor going from (250, 120) to (260, 115) moves it to (210, 95).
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
    // The key uses the same signal as the mouse, so a receiver handles both alike.
    if (event->key() == Qt::Key_W) {
        emit dieClicked(0, 0);
        return;
    }
    // Escape must not close the dialog behind the game's back.
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

} // namespace zorbel::ui::dialogs
