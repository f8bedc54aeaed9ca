#include "ui/dialogs/DialogKit.h"

#include "assets/artwork/Artwork.h"
#include "ui/widgets/TKoButton.h"
#include "ui/widgets/TLabel90.h"
#include "ui/widgets/TTexturpanel.h"

#include <QGuiApplication>
#include <QScreen>

namespace dialogs {

namespace {

constexpr int stripGap = 12;
constexpr int stripPointSize = 24;
constexpr int minimumStripPointSize = 10;

} // namespace

QString displayText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QFont arial(int pointSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void centreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

TKoDialog::TKoDialog(const QString& caption, const QString& stripCaption, QSize size,
                     QWidget* parent)
    : QDialog(parent)
    , m_background(new TTexturpanel(this))
    , m_strip(new TLabel90(this)) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size);
    setFont(arial(8));
    setBackground(zorbel::artwork::texture(zorbel::artwork::Texture::Parchment));
    m_background->lower();
    m_strip->setCaption(stripCaption);
}

int TKoDialog::contentLeft() const {
    return m_strip->width() + stripGap;
}

TKoButton* TKoDialog::makeButton(const ButtonDescription& described) {
    auto* button = new TKoButton(described.caption, this);
    button->setObjectName(QLatin1String(described.objectName));
    button->setColor(described.colour);
    button->setGeometry(described.geometry);
    button->setDefault(described.keys & DefaultButton);
    button->setCancel(described.keys & CancelButton);
    return button;
}

void TKoDialog::showHelp(const QString& topic) const {
    if (m_help)
        m_help(topic);
}

void TKoDialog::hideWindowButtons() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TKoDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_background->setGeometry(rect());
    fitStripFont();
}

// The title reads upwards along the whole height; a long one gets a smaller font.
void TKoDialog::fitStripFont() {
    QFont font = m_strip->font();
    font.setPointSize(stripPointSize);
    while (font.pointSize() > minimumStripPointSize &&
           QFontMetrics(font).horizontalAdvance(m_strip->caption()) > height() - stripGap)
        font.setPointSize(font.pointSize() - 1);
    m_strip->setFont(font);
}

void TKoDialog::setBackground(const QImage& tile) {
    m_background->setTexturbild(QPixmap::fromImage(tile));
}

} // namespace dialogs
