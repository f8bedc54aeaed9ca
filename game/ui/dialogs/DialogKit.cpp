#include "game/ui/dialogs/DialogKit.h"

#include "game/assets/artwork/Artwork.h"
#include "widgets/Button.h"
#include "widgets/TexturedPanel.h"
#include "widgets/VerticalTitle.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kStripGap = 12;
constexpr int kStripPointSize = 24;
constexpr int kMinimumStripPointSize = 10;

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

FramedDialog::FramedDialog(const QString& caption, const QString& stripCaption, QSize size,
                           QWidget* parent)
    : QDialog(parent)
    , background_(new widgets::TexturedPanel(this))
    , strip_(new widgets::VerticalTitle(this)) {
    setWindowTitle(caption);
    // A dialog's title bar: no minimise or maximise button, a close button that cancels. (One
    // without any button leaves window managers free to add their own.)
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(size);
    setFont(arial(8));
    setBackground(assets::artwork::texture(assets::artwork::Texture::Parchment));
    background_->lower();
    strip_->setCaption(stripCaption);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            &FramedDialog::showHelp);
}

int FramedDialog::contentLeft() const {
    return strip_->width() + kStripGap;
}

widgets::Button* FramedDialog::makeButton(const ButtonDescription& described) {
    auto* button = new widgets::Button(described.caption, this);
    button->setObjectName(QLatin1String(described.objectName));
    button->setColour(described.colour);
    button->setGeometry(described.geometry);
    button->setDefault(described.keys & DefaultButton);
    button->setCancel(described.keys & CancelButton);
    return button;
}

void FramedDialog::showHelp() {
    if (help_ && !helpTopic_.isEmpty())
        help_(helpTopic_);
}

void FramedDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Enter and Escape in an open drop-down list choose or close the list, not the dialog:
    // the list claims them before the buttons' keys are looked at.
    // (Installing a filter again only moves it to the front.)
    for (QComboBox* list : findChildren<QComboBox*>())
        list->view()->installEventFilter(this);
}

bool FramedDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Accepted, the key is the list's: it still handles it, and no button takes it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            event->accept();
    }
    return QDialog::eventFilter(watched, event);
}

void FramedDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    background_->setGeometry(rect());
    fitStripFont();
}

// The title reads upwards along the whole height; a long one gets a smaller font.
void FramedDialog::fitStripFont() {
    QFont font = strip_->font();
    font.setPointSize(kStripPointSize);
    while (font.pointSize() > kMinimumStripPointSize &&
           QFontMetrics(font).horizontalAdvance(strip_->caption()) > height() - kStripGap)
        font.setPointSize(font.pointSize() - 1);
    strip_->setFont(font);
}

void FramedDialog::setBackground(const QImage& tile) {
    background_->setTexture(QPixmap::fromImage(tile));
}

} // namespace zorbel::ui::dialogs
