#include "game/ui/dialogs/NewGameSeat.h"

#include "game/assets/artwork/Palette.h"
#include "game/ui/dialogs/DialogKit.h"
#include "game/ui/dialogs/LampCaption.h"
#include "widgets/LampSwitch.h"
#include "widgets/LinkLabel.h"
#include "widgets/CheckBox.h"
#include "widgets/LineEdit.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int bandHeight = 24;
constexpr int inset = 8;
constexpr int pictureSize = 100;
constexpr int strengthGroup = 1;
constexpr int lampSize = 15;

} // namespace

NewGameSeat::NewGameSeat(int seat, QWidget* parent)
    : QWidget(parent)
    , m_seat(seat)
    , m_tick(new CheckBox(QStringLiteral("Spieler %1 aktivieren").arg(seat), this))
    , m_pictureLabel(new QLabel(this))
    , m_link(new LinkLabel(QStringLiteral("Bild"), QString(), this))
    , m_nameLabel(new QLabel(QStringLiteral("Name"), this))
    , m_name(new LineEdit(this))
    , m_computer(new CheckBox(QStringLiteral("Computergegner"), this))
    , m_network(new CheckBox(QStringLiteral("Netzwerkspieler"), this))
    , m_normal(makeLamp(this, true, strengthGroup))
    , m_strong(makeLamp(this, true, strengthGroup)) {
    resize(columnSize);
    const int inner = columnSize.width() - 2 * inset;
    m_tick->setObjectName(QStringLiteral("CheckBox%1").arg(seat));
    QFont tickFont = dialogs::arial(8, true);
    tickFont.setStretch(QFont::Condensed);
    m_tick->setFont(tickFont);
    m_tick->setFontColor(seat <= 2 ? Qt::black : Qt::white);
    m_tick->setGeometry(4, 3, columnSize.width() - 6, 18);
    m_pictureLabel->setObjectName(QStringLiteral("Image%1").arg(seat));
    m_pictureLabel->setGeometry((columnSize.width() - pictureSize) / 2, bandHeight + 8, pictureSize,
                                pictureSize);
    m_link->setObjectName(QStringLiteral("Bild%1").arg(seat));
    m_link->setGeometry(inset, bandHeight + pictureSize + 10, inner, 18);
    m_link->setAlignment(Qt::AlignHCenter);
    m_nameLabel->setGeometry(inset, bandHeight + pictureSize + 32, inner, 16);
    m_name->setObjectName(QStringLiteral("Edit%1").arg(seat));
    m_name->setGeometry(inset, bandHeight + pictureSize + 48, inner, 22);
    m_name->setMaxLength(50);
    m_computer->setObjectName(QStringLiteral("Computer%1").arg(seat));
    m_computer->setGeometry(inset, bandHeight + pictureSize + 78, inner, 18);
    connect(m_computer, &CheckBox::changed, this, &NewGameSeat::updateVisibility);

    // The strength lamps sit right under "Computergegner"; slightly small lamps keep both
    // captions inside the column.
    const int lampsTop = bandHeight + pictureSize + 98;
    const auto placeLamp = [&](LampSwitch* lamp, const QString& caption, const QString& name, int x) {
        lamp->setObjectName(name.arg(seat));
        lamp->setFixedSize(lampSize, lampSize);
        lamp->move(x, lampsTop);
        auto* label = new LampCaption(caption, lamp, this);
        label->setFont(dialogs::arial(8));
        label->adjustSize();
        label->move(x + lampSize + 2, lampsTop + (lampSize - label->height()) / 2);
        return label;
    };
    QLabel* normalCaption =
        placeLamp(m_normal, QStringLiteral("normal"), QStringLiteral("Normal%1"), inset);
    QLabel* strongCaption = placeLamp(m_strong, QStringLiteral("stark"), QStringLiteral("Stark%1"),
                                      normalCaption->geometry().right() + 7);
    m_strengthRow = {m_normal, normalCaption, m_strong, strongCaption};
    m_normal->press();

    m_network->setObjectName(QStringLiteral("Netzwerk%1").arg(seat));
    m_network->setGeometry(inset, bandHeight + pictureSize + 120, inner, 18);
    m_network->setEnabled(false);
}

bool NewGameSeat::isActive() const {
    return m_tick->isChecked();
}

QString NewGameSeat::name() const {
    return m_name->text().trimmed();
}

bool NewGameSeat::isNetworkSeat() const {
    return m_network->isChecked();
}

bool NewGameSeat::isStrong() const {
    return m_strong->status();
}

void NewGameSeat::setStrong(bool strong) {
    (strong ? m_strong : m_normal)->press();
}

void NewGameSeat::setPicture(const QImage& picture, bool real) {
    m_picture = picture;
    m_realPicture = real;
    m_pictureLabel->setPixmap(QPixmap::fromImage(picture));
}

void NewGameSeat::updateVisibility() {
    const bool shown = isActive();
    for (QWidget* control : {static_cast<QWidget*>(m_pictureLabel), static_cast<QWidget*>(m_link),
                             static_cast<QWidget*>(m_nameLabel), static_cast<QWidget*>(m_name),
                             static_cast<QWidget*>(m_computer), static_cast<QWidget*>(m_network)})
        control->setVisible(shown);
    for (QWidget* control : m_strengthRow)
        control->setVisible(shown && m_computer->isChecked());
    if (!shown) {
        m_network->setChecked(false);
        m_joinRequest = 0;
        m_name->setEnabled(true);
        m_computer->setEnabled(true);
    }
    update();
}

void NewGameSeat::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = zorbel::artwork::palette::seatColours[m_seat - 1];
    const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(panel, 7, 7);
    painter.fillPath(outline, isActive() ? QColor(255, 250, 236, 215) : QColor(255, 250, 236, 110));
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(QRectF(0, 0, width(), bandHeight), isActive() ? colour : colour.lighter(135));
    painter.restore();
    painter.setPen(QPen(zorbel::artwork::palette::outline, 1.2));
    painter.drawPath(outline);
    painter.drawLine(QPointF(0, bandHeight), QPointF(width(), bandHeight));
}
