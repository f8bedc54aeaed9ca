/*
 * Holds the controls of one player's column and the state behind them. Most of that state lives in
 * the controls themselves: the tick decides whether the seat takes part, the network box marks a
 * remote player and the lit lamp gives the strength. updateVisibility() is the central step;
 * whoever changes the tick calls it afterwards, and it brings visibility, locks, network state and
 * painting in line.
 */
#include "game/ui/dialogs/NewGameSeat.h"

#include "game/assets/artwork/Palette.h"
#include "game/ui/dialogs/DialogKit.h"
#include "game/ui/dialogs/LampCaption.h"
#include "widgets/CheckBox.h"
#include "widgets/LampSwitch.h"
#include "widgets/LineEdit.h"
#include "widgets/LinkLabel.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kBandHeight = 24;
constexpr int kInset = 8;
constexpr int kPictureSize = 100;
constexpr int kStrengthGroup = 1;
constexpr int kLampSize = 15;

} // namespace

NewGameSeat::NewGameSeat(int seat, QWidget* parent)
    : QWidget(parent)
    , seat_(seat)
    , tick_(new widgets::CheckBox(QStringLiteral("Spieler %1 aktivieren").arg(seat), this))
    , pictureLabel_(new QLabel(this))
    , link_(new widgets::LinkLabel(QStringLiteral("Bild"), QString(), this))
    , nameLabel_(new QLabel(QStringLiteral("Name"), this))
    , name_(new widgets::LineEdit(this))
    , computer_(new widgets::CheckBox(QStringLiteral("Computergegner"), this))
    , network_(new widgets::CheckBox(QStringLiteral("Netzwerkspieler"), this))
    , normal_(makeLamp(this, true, kStrengthGroup))
    , strong_(makeLamp(this, true, kStrengthGroup)) {
    resize(kColumnSize);
    const int inner = kColumnSize.width() - 2 * kInset;
    // The check boxes' captions need the room up to the column's edge.
    const int boxWidth = kColumnSize.width() - kInset - 2;
    tick_->setObjectName(QStringLiteral("seatTick%1").arg(seat));
    QFont tickFont = arial(8, true);
    tickFont.setStretch(QFont::Condensed);
    tick_->setFont(tickFont);
    // The caption lies on the band in the seat's colour, so seats 1 and 2 use black text and seats
    // 3 and 4 white.
    tick_->setFontColour(seat <= 2 ? Qt::black : Qt::white);
    tick_->setGeometry(4, 3, kColumnSize.width() - 6, 18);
    pictureLabel_->setObjectName(QStringLiteral("seatPicture%1").arg(seat));
    pictureLabel_->setGeometry((kColumnSize.width() - kPictureSize) / 2, kBandHeight + 8,
                               kPictureSize, kPictureSize);
    link_->setObjectName(QStringLiteral("seatPictureLink%1").arg(seat));
    link_->setGeometry(kInset, kBandHeight + kPictureSize + 10, inner, 18);
    link_->setAlignment(Qt::AlignHCenter);
    nameLabel_->setGeometry(kInset, kBandHeight + kPictureSize + 32, inner, 16);
    name_->setObjectName(QStringLiteral("seatName%1").arg(seat));
    name_->setGeometry(kInset, kBandHeight + kPictureSize + 48, inner, 22);
    name_->setMaxLength(50);
    computer_->setObjectName(QStringLiteral("seatComputer%1").arg(seat));
    computer_->setGeometry(kInset, kBandHeight + kPictureSize + 78, boxWidth, 18);
    // Ticking the computer box shows the strength lamps and unticking hides them, also when code
    // changes the box.
    connect(computer_, &widgets::CheckBox::changed, this, &NewGameSeat::updateVisibility);

    // The strength lamps sit right under "Computergegner"; slightly small lamps keep both
    // captions inside the column.
    const int lampsTop = kBandHeight + kPictureSize + 98;
    // Places a lamp with its caption centred beside it and returns the caption, whose measured
    // width decides where the second lamp goes.
    const auto placeLamp = [&](widgets::LampSwitch* lamp, const QString& caption,
                               const QString& name, int x) {
        lamp->setObjectName(name.arg(seat));
        lamp->setFixedSize(kLampSize, kLampSize);
        lamp->move(x, lampsTop);
        auto* label = new LampCaption(caption, lamp, this);
        label->setFont(arial(8));
        label->adjustSize();
        label->move(x + kLampSize + 2, lampsTop + (kLampSize - label->height()) / 2);
        return label;
    };
    QLabel* normalCaption =
        placeLamp(normal_, QStringLiteral("normal"), QStringLiteral("seatNormalLamp%1"), kInset);
    // QRect::right() is the last pixel inside the caption, so adding 7 leaves a gap of 6.
    QLabel* strongCaption =
        placeLamp(strong_, QStringLiteral("stark"), QStringLiteral("seatStrongLamp%1"),
                  normalCaption->geometry().right() + 7);
    strengthRow_ = {normal_, normalCaption, strong_, strongCaption};
    // One lamp has to be lit from the start, since isStrong() reads the strength from the lamps.
    normal_->press();

    network_->setObjectName(QStringLiteral("seatNetwork%1").arg(seat));
    network_->setGeometry(kInset, kBandHeight + kPictureSize + 120, boxWidth, 18);
    // The box only displays the state; seatRemotePlayer() ticks it and updateVisibility() clears
    // it.
    network_->setEnabled(false);
}

bool NewGameSeat::isActive() const {
    return tick_->isChecked();
}

// Trimmed, so a name made of spaces counts as empty when the dialog decides who plays.
QString NewGameSeat::name() const {
    return name_->text().trimmed();
}

bool NewGameSeat::isNetworkSeat() const {
    return network_->isChecked();
}

bool NewGameSeat::isStrong() const {
    return strong_->isOn();
}

void NewGameSeat::setStrong(bool strong) {
    (strong ? strong_ : normal_)->press();
}

// The flag separates a player's own picture from the placeholder, which is shown in the same way
// but must not reach the result.
void NewGameSeat::setPicture(const QImage& picture, bool real) {
    picture_ = picture;
    realPicture_ = real;
    pictureLabel_->setPixmap(QPixmap::fromImage(picture));
}

// Does more than show and hide: an unticked seat also loses its network mark and request number,
// and its fields are unlocked. Anyone who needs the request number has to read it before the call.
void NewGameSeat::updateVisibility() {
    const bool shown = isActive();
    for (QWidget* control : {static_cast<QWidget*>(pictureLabel_), static_cast<QWidget*>(link_),
                             static_cast<QWidget*>(nameLabel_), static_cast<QWidget*>(name_),
                             static_cast<QWidget*>(computer_), static_cast<QWidget*>(network_)})
        control->setVisible(shown);
    // The lamps need both the seat's tick and the computer box; hiding them does not change which
    // one is lit.
    for (QWidget* control : strengthRow_)
        control->setVisible(shown && computer_->isChecked());
    if (!shown) {
        network_->setChecked(false);
        joinRequest_ = 0;
        name_->setEnabled(true);
        computer_->setEnabled(true);
    }
    // The background depends on the tick too, so it is painted again.
    update();
}

void NewGameSeat::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = assets::artwork::palette::kSeatColours[seat_ - 1];
    // Half a pixel inwards, so that the outline's pen is not cut off at the widget's edge.
    const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(panel, 7, 7);
    painter.fillPath(outline, isActive() ? QColor(255, 250, 236, 215) : QColor(255, 250, 236, 110));
    painter.save();
    // The clip gives the square band the rounded upper corners of the panel. It is lifted before
    // the outline is drawn, as it would cut away the outer half of the pen.
    painter.setClipPath(outline);
    // An inactive seat shows a lighter band, and its panel above is more transparent, with alpha
    // 110 instead of 215.
    painter.fillRect(QRectF(0, 0, width(), kBandHeight), isActive() ? colour : colour.lighter(135));
    painter.restore();
    painter.setPen(QPen(assets::artwork::palette::kOutline, 1.2));
    painter.drawPath(outline);
    painter.drawLine(QPointF(0, kBandHeight), QPointF(width(), kBandHeight));
}

} // namespace zorbel::ui::dialogs
