/*
 * Builds the about dialog once, in the constructor, from fixed coordinates: the icon with a column
 * of text beside it, wider paragraphs below and two buttons along the bottom. FramedDialog
 * supplies the background, the title strip, the fixed size and the help call, which needs the
 * topic set here. showAbout() then places the window and runs it.
 */
#include "game/ui/dialogs/AboutDialog.h"

#include "game/assets/artwork/Artwork.h"
#include "widgets/Button.h"

#include <QLabel>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kMargin = 14;
constexpr int kIconSize = 96;
constexpr QSize kButtonSize{110, 24};

// The text wraps inside the given rectangle, which does not grow with it, so longer wording needs
// a taller geometry and a shift of what lies below.
QLabel* addLabel(QWidget* parent, const QString& text, const QFont& font, QRect geometry,
                 const QColor& colour = QColor(74, 46, 22)) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : FramedDialog(QStringLiteral("Über Zorbel"), QStringLiteral(" Über Zorbel"), kDialogSize,
                   parent) {
    setHelpTopic(QStringLiteral("hauptue"));
    const int left = contentLeft() + 4;
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(assets::artwork::programIconImage(kIconSize)));
    icon->setGeometry(left, kMargin + 4, kIconSize, kIconSize);

    const int textLeft = left + kIconSize + 18;
    const int textWidth = width() - textLeft - kMargin;
    addLabel(this, QStringLiteral("Zorbel"), arial(24, true),
             QRect(textLeft, kMargin, textWidth, 40));
    addLabel(this, QStringLiteral("Version %1").arg(QStringLiteral(ZORBEL_VERSION)), arial(9),
             QRect(textLeft, kMargin + 42, textWidth, 18), QColor(120, 86, 50));
    addLabel(this,
             QStringLiteral("Das Brettspiel der Familie »Mensch ärgere Dich nicht« "
                            "für bis zu vier Spieler – mit 3D-Spielbrett, Computergegnern "
                            "und Netzwerkspiel."),
             arial(9), QRect(textLeft, kMargin + 64, textWidth, 66));

    // Gives 154, ten pixels below the text column, which ends at 14 + 64 + 66 = 144; the icon ends
    // higher, at 114.
    const int lowerTop = kMargin + 140;
    addLabel(this,
             QStringLiteral("Vier Spielarten: die klassische Variante, die beiden "
                            "Ostrak-Varianten mit fünf oder vier Figuren auf längerer Bahn "
                            "und der schnelle Dreier-Quickie. Dazu die Hausregeln "
                            "»Pusten« und »Dreimal würfeln«, eine Bestenliste und "
                            "Statistiken für jeden Spieler."),
             arial(9), QRect(left, lowerTop, width() - left - kMargin, 84));
    addLabel(this, QStringLiteral("© Ostrak-Software. Viel Spaß und gute Würfe!"), arial(9, true),
             QRect(left, lowerTop + 94, width() - left - kMargin, 20));

    // Measured from the bottom edge: 360 - 14 - 24 = 322, well below the last text line, which
    // ends at 268.
    const int buttonTop = height() - kMargin - kButtonSize.height();
    // Being both default and cancel button, it lets Enter and Escape close the dialog alike, each
    // with the accepted result.
    addButton({QStringLiteral("OK"), kGreen, QRect(QPoint(left, buttonTop), kButtonSize),
               "okButton", DefaultAndCancel},
              &QDialog::accept);
    addButton({QStringLiteral("Hilfe"), kYellow,
               QRect(QPoint(width() - kMargin - kButtonSize.width(), buttonTop), kButtonSize),
               "helpButton"},
              &AboutDialog::showHelp);
}

void AboutDialog::showAbout() {
    centreOnScreen(*this);
    exec();
}

} // namespace zorbel::ui::dialogs
