#include "game/ui/dialogs/DiceWindow.h"

#include "game/assets/artwork/Artwork.h"
#include "game/display/pictures/Placeholders.h"
#include "game/ui/dialogs/DialogKit.h"
#include "widgets/TTransparentWnd.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

constexpr QPoint kPromptPosition{144, 16};
constexpr QRect kPictureFrame{20, 26, 113, 113};
constexpr QRect kPicture{6, 6, 100, 100};

QColor seatColour(int seat) {
    static const QColor colours[] = {QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0xFF, 0x00),
                                     QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x00, 0xFF)};
    return seat >= 1 && seat <= 4 ? colours[seat - 1] : QColor(Qt::gray);
}

} // namespace

DiceWindow::DiceWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_background(zorbel::artwork::diceDialogBackground())
    , m_noPicture(MakeNoPicture()) {
    setWindowTitle(QStringLiteral("Würfeln..."));
    setFixedSize(clientSize);
    setModal(false);
    // The whole window is painted here; no background erasing, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_label1 = new QLabel(this); // the prompt is set for each player when the dialog opens
    m_label1->setObjectName(QStringLiteral("Label1"));
    QFont font = m_label1->font();
    font.setBold(true);
    font.setPixelSize(16);
    m_label1->setFont(font);
    m_label1->move(kPromptPosition);
    m_label1->resize(dieArea.left() - kPromptPosition.x() - 8, 40);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label1->setWordWrap(true);
    m_label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_panel1 = new QFrame(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setGeometry(kPictureFrame);
    m_panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panel1->setLineWidth(2);
    m_panel1->setAutoFillBackground(true);
    m_panel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_image1 = new QLabel(m_panel1);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(kPicture);
    m_image1->setScaledContents(true);

    m_transparent = new TTransparentWnd(this);
    m_fadeTimer.setInterval(fadeInterval);
    connect(&m_fadeTimer, &QTimer::timeout, this, &DiceWindow::fadeTimerTimer);
}

void DiceWindow::OpenFor(int seat, const QString& name, const QImage& picture, bool centre,
                            bool fadeIn) {
    QPalette palette = m_panel1->palette();
    palette.setColor(QPalette::Window, seatColour(seat));
    m_panel1->setPalette(palette);
    if (centre)
        dialogs::centreOnScreen(*this);
    m_label1->setText(QStringLiteral("Klick' auf den Würfel, ") + name + QStringLiteral("..."));
    m_image1->setPixmap(QPixmap::fromImage(picture.isNull() ? m_noPicture : picture));
    m_fadeOnShow = fadeIn;
    m_transparency = 100;
    m_transparent->apply(100);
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
    if (!m_composed) {
        composeDie(6);
        m_composed = true;
    }
    if (m_fadeOnShow) {
        m_transparency = 100;
        m_fadeTimer.start();
    } else {
        StopFade();
    }
}

void DiceWindow::fadeTimerTimer() {
    if (m_transparency < 0) {
        StopFade();
        return;
    }
    m_transparent->apply(m_transparency);
    m_transparency -= fadeStep;
}

void DiceWindow::StopFade() {
    m_fadeTimer.stop();
    m_transparency = 0;
    m_transparent->clear();
}

void DiceWindow::composeDie(int face) {
    m_face = face;
    m_dieImage = m_background.copy(dieArea).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&m_dieImage);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), dieArea.size()), zorbel::artwork::dieFace(face));
}

void DiceWindow::ShowFace(int face) {
    composeDie(face);
    repaint(dieArea);
}

QString DiceWindow::prompt() const {
    return m_label1->text();
}

QColor DiceWindow::frameColour() const {
    return m_panel1->palette().color(QPalette::Window);
}

void DiceWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, m_background);
    painter.drawImage(dieArea.topLeft(), m_dieImage);
}

void DiceWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (dieArea.contains(at)) {
        emit dieClicked(at.x() - dieArea.left(), at.y() - dieArea.top());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_dragCursor = event->globalPosition().toPoint();
    m_dragOrigin = pos();
}

void DiceWindow::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging)
        move(m_dragOrigin + event->globalPosition().toPoint() - m_dragCursor);
}

void DiceWindow::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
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
