#include "ui/dialogs/DialogKit.h"

#include "assets/artwork/Artwork.h"
#include "ui/widgets/TKoButton.h"
#include "ui/widgets/TLabel90.h"
#include "ui/widgets/TTexturpanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>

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
    // A dialog's title bar: no minimise or maximise button, a close button that cancels. (One
    // without any button leaves window managers free to add their own.)
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(size);
    setFont(arial(8));
    setBackground(zorbel::artwork::texture(zorbel::artwork::Texture::Parchment));
    m_background->lower();
    m_strip->setCaption(stripCaption);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            &TKoDialog::showHelp);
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

void TKoDialog::showHelp() const {
    if (m_help && !m_helpTopic.isEmpty())
        m_help(m_helpTopic);
}

void TKoDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Enter and Escape in an open drop-down list choose or close the list, not the dialog:
    // the list claims them before the buttons' keys are looked at.
    // (Installing a filter again only moves it to the front.)
    for (QComboBox* list : findChildren<QComboBox*>())
        list->view()->installEventFilter(this);
}

bool TKoDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Accepted, the key is the list's: it still handles it, and no button takes it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            event->accept();
    }
    return QDialog::eventFilter(watched, event);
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
