#include "game/ui/SeatPanel.h"

#include "game/assets/artwork/Artwork.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int kFrame = 3;
constexpr int kMarkGap = 2;

struct SeatColours {
    QColor panel;
    QColor text;
};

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

QLabel* makeMark(zorbel::artwork::SeatIcon icon, const QString& name, QWidget* parent) {
    auto* mark = new QLabel(parent);
    mark->setObjectName(name);
    mark->setPixmap(QPixmap::fromImage(zorbel::artwork::seatIcon(icon)));
    mark->setFixedSize(zorbel::artwork::seatIconSize, zorbel::artwork::seatIconSize);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->hide();
    return mark;
}

} // namespace

SeatPanel::SeatPanel(int seat, QWidget* parent)
    : QWidget(parent)
    , m_seat(seat) {
    setFixedSize(panelSize);
    static constexpr const char* kNamePanels[] = {"Panel1", "Panel3", "Panel6", "Panel8"};
    const SeatColours colours = coloursOf(seat);
    m_name = new QLabel(this);
    m_name->setObjectName(QLatin1String(kNamePanels[(seat - 1) & 3]));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setAutoFillBackground(true);
    QPalette palette = m_name->palette();
    palette.setColor(QPalette::Window, colours.panel);
    palette.setColor(QPalette::WindowText, colours.text);
    m_name->setPalette(palette);
    QFont font = m_name->font();
    font.setBold(true);
    font.setPixelSize(12);
    m_name->setFont(font);
    m_name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_name->setText(QStringLiteral("Spieler %1 : 0").arg(seat));
    m_remote =
        makeMark(zorbel::artwork::SeatIcon::Remote, QStringLiteral("welt%1").arg(seat), this);
    m_computer =
        makeMark(zorbel::artwork::SeatIcon::Computer, QStringLiteral("comp%1").arg(seat), this);
    placeMarks();
}

void SeatPanel::setCaption(const QString& caption) {
    m_name->setText(caption);
}

QString SeatPanel::caption() const {
    return m_name->text();
}

void SeatPanel::setMarks(bool remote, bool computer) {
    m_remote->setVisible(remote);
    m_computer->setVisible(computer);
    placeMarks();
}

bool SeatPanel::remoteMarkShown() const {
    return !m_remote->isHidden();
}

bool SeatPanel::computerMarkShown() const {
    return !m_computer->isHidden();
}

void SeatPanel::setCurrent(bool current) {
    if (m_current == current)
        return;
    m_current = current;
    update();
}

QColor SeatPanel::frameColour() const {
    return m_current ? QColor(0x00, 0xFF, 0x00) : QColor(0x80, 0x80, 0x80);
}

void SeatPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), frameColour());
    painter.setPen(frameColour().darker(160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SeatPanel::resizeEvent(QResizeEvent*) {
    placeMarks();
}

// The marks sit at the left end of the name panel; the name takes the rest.
void SeatPanel::placeMarks() {
    const QRect inner = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
    m_name->setGeometry(inner);
    const int top = inner.top() + (inner.height() - zorbel::artwork::seatIconSize) / 2;
    int left = inner.left() + 3;
    int indent = 0;
    for (QLabel* mark : {m_remote, m_computer}) {
        if (mark->isHidden())
            continue;
        mark->move(left, top);
        mark->raise();
        left += zorbel::artwork::seatIconSize + kMarkGap;
        indent = left - inner.left();
    }
    m_name->setContentsMargins(indent, 0, 0, 0);
}
