/*
 * Shows one player's seat as a coloured name panel inside a painted frame, with icons and a
 * connection note laid over it. A change of the marks or of the size goes through placeMarks,
 * which positions the labels and then has fitCaption fit the text into the room left. A new name
 * or score needs no layout and goes straight to fitCaption. The queries ask isHidden rather than
 * isVisible, so they give the same answer while the panel itself is not on screen.
 */
#include "game/ui/SeatPanel.h"

#include "game/assets/artwork/Artwork.h"
#include "game/ui/dialogs/FittedName.h"

#include <QLabel>
#include <QPainter>

namespace zorbel::ui {

namespace {

constexpr int kFrame = 3;
constexpr int kMarkGap = 2;
constexpr int kTextMargin = 2;
constexpr int kPixelSize = 12;
constexpr int kSmallestPixelSize = 9;
constexpr int kAwayPixelSize = 9;

struct SeatColours {
    QColor panel;
    QColor text;
};

// Seat 4 has no case of its own: every number other than 1 to 3 gets the blue default. The text is
// black on the bright yellow and lime, white on red and blue.
SeatColours coloursOf(int seat) {
    switch (seat) {
    case 1:
        return {QColor(0xFF, 0xFF, 0x00), Qt::black};
    case 2:
        return {QColor(0x00, 0xFF, 0x00), Qt::black};
    case 3:
        return {QColor(0xFF, 0x00, 0x00), Qt::white};
    default:
        return {QColor(0x00, 0x00, 0xFF), Qt::white};
    }
}

QLabel* makeMark(assets::artwork::SeatIcon icon, const QString& name, QWidget* parent) {
    auto* mark = new QLabel(parent);
    mark->setObjectName(name);
    const qreal ratio = parent->devicePixelRatioF();
    // The icon is drawn with the pixels the screen needs and then tagged with the ratio, so it
    // still measures kSeatIconSize in layout units. At a ratio of 2 it has twice as many pixels
    // along each side. The ratio is set before the conversion because the pixmap takes it over
    // from the image.
    QImage picture =
        assets::artwork::seatIcon(icon, qRound(assets::artwork::kSeatIconSize * ratio));
    picture.setDevicePixelRatio(ratio);
    mark->setPixmap(QPixmap::fromImage(picture));
    mark->setFixedSize(assets::artwork::kSeatIconSize, assets::artwork::kSeatIconSize);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden explicitly, the mark does not appear along with its parent; it waits for setMarks.
    mark->hide();
    return mark;
}

} // namespace

SeatPanel::SeatPanel(int seat, QWidget* parent)
    : QWidget(parent)
    , seat_(seat) {
    setFixedSize(kPanelSize);
    const SeatColours colours = coloursOf(seat);
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("seatName%1").arg(seat));
    name_->setAlignment(Qt::AlignCenter);
    name_->setAutoFillBackground(true);
    QPalette palette = name_->palette();
    palette.setColor(QPalette::Window, colours.panel);
    palette.setColor(QPalette::WindowText, colours.text);
    name_->setPalette(palette);
    name_->setTextFormat(Qt::PlainText);
    name_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    playerName_ = QStringLiteral("Spieler %1").arg(seat);
    remote_ =
        makeMark(assets::artwork::SeatIcon::Remote, QStringLiteral("remoteMark%1").arg(seat), this);
    computer_ = makeMark(assets::artwork::SeatIcon::Computer,
                         QStringLiteral("computerMark%1").arg(seat), this);
    away_ = new QLabel(this);
    away_->setObjectName(QStringLiteral("awayNote%1").arg(seat));
    away_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    away_->setTextFormat(Qt::PlainText);
    QFont small = away_->font();
    small.setPixelSize(kAwayPixelSize);
    away_->setFont(small);
    // This label does not fill its background, so only the text colour matters and the caption
    // stays visible beneath the note.
    away_->setPalette(palette);
    away_->setAttribute(Qt::WA_TransparentForMouseEvents);
    away_->hide();
    // A hidden widget gets its resize event only when it is shown, so the first layout is done
    // here. It comes last because placeMarks uses all four labels.
    placeMarks();
}

// Zero or less hides the note and clears its text and the tooltip. The tooltip takes the name held
// at the time of this call.
void SeatPanel::setAway(int secondsLeft) {
    away_->setVisible(secondsLeft > 0);
    away_->setText(secondsLeft > 0 ? QStringLiteral("nicht mehr verbunden (%1 s)").arg(secondsLeft)
                                   : QString());
    setToolTip(secondsLeft > 0
                   ? QStringLiteral("%1 ist nicht mehr verbunden. In %2 s spielt der Computer "
                                    "für %1 weiter.")
                         .arg(playerName_)
                         .arg(secondsLeft)
                   : QString());
}

QString SeatPanel::awayNote() const {
    return away_->isHidden() ? QString() : away_->text();
}

void SeatPanel::setPlayer(const QString& name, int points) {
    playerName_ = name;
    points_ = points;
    fitCaption();
}

QString SeatPanel::caption() const {
    return playerName_ + QStringLiteral(" : ") + QString::number(points_);
}

QString SeatPanel::shownCaption() const {
    return name_->text();
}

void SeatPanel::setMarks(bool remote, bool computer) {
    remote_->setVisible(remote);
    computer_->setVisible(computer);
    placeMarks();
}

bool SeatPanel::remoteMarkShown() const {
    return !remote_->isHidden();
}

bool SeatPanel::computerMarkShown() const {
    return !computer_->isHidden();
}

void SeatPanel::setCurrent(bool current) {
    if (current_ == current)
        return;
    current_ = current;
    update();
}

QColor SeatPanel::frameColour() const {
    return current_ ? QColor(0x00, 0xFF, 0x00) : QColor(0x80, 0x80, 0x80);
}

void SeatPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole widget is filled; the name label covers all but the outer kFrame pixels, and that
    // rim is the visible frame.
    painter.fillRect(rect(), frameColour());
    painter.setPen(frameColour().darker(160));
    // With a one pixel pen drawRect reaches one pixel past the given width and height, so both are
    // reduced to keep the outline inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SeatPanel::resizeEvent(QResizeEvent*) {
    placeMarks();
}

// The marks sit at the left end of the name panel; the name takes the rest.
void SeatPanel::placeMarks() {
    const QRect inner = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
    name_->setGeometry(inner);
    away_->setGeometry(inner.adjusted(1, 0, -1, -1));
    // The note lies above the name, and the marks raised below end up above the note.
    away_->raise();
    const int top = inner.top() + (inner.height() - assets::artwork::kSeatIconSize) / 2;
    int left = inner.left() + 3;
    int indent = 0;
    // A hidden mark takes no room, so the computer mark moves to the left end when it is alone.
    // One mark makes the indent 3 + icon size + 2, two make it 3 + 2 * (icon size + 2), and none
    // leaves it at 0.
    for (QLabel* mark : {remote_, computer_}) {
        if (mark->isHidden())
            continue;
        mark->move(left, top);
        mark->raise();
        left += assets::artwork::kSeatIconSize + kMarkGap;
        indent = left - inner.left();
    }
    name_->setContentsMargins(indent, 0, 0, 0);
    fitCaption();
}

void SeatPanel::fitCaption() {
    // The label keeps the font of the previous fit, so weight and size are set back first;
    // otherwise a name that was once shrunk would stay small.
    QFont font = name_->font();
    font.setBold(true);
    font.setPixelSize(kPixelSize);
    // contentsRect already leaves out the indent for the marks, so placeMarks must set the margins
    // before it calls this.
    const QSize box = name_->contentsRect().size() - QSize(2 * kTextMargin, 0);
    const dialogs::FittedName fitted =
        dialogs::fitName({{}, playerName_, QStringLiteral(" : ") + QString::number(points_)}, font,
                         kSmallestPixelSize, box, Qt::TextSingleLine);
    name_->setFont(fitted.font);
    name_->setText(fitted.text);
    name_->setToolTip(fitted.nameCut ? playerName_ : QString());
}

} // namespace zorbel::ui
