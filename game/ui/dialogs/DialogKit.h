#pragma once

#include "widgets/Button.h"

#include <QAbstractButton>
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>

namespace widgets {
class VerticalTitle;
class TexturedPanel;
} // namespace widgets

namespace zorbel::ui::dialogs {

// Opens a page of the program's help ("optio", "highscore", "statis", "neuspiel", ...).
using HelpFunction = std::function<void(const QString& topic)>;

// The face colours of the dialogs' buttons: confirm, cancel, help.
inline const QColor kGreen{0x00, 0xD0, 0x00};
inline const QColor kRed{0xFF, 0x00, 0x00};
inline const QColor kYellow{0xFF, 0xFF, 0x00};

// Which keys press a button: Enter a default button, Escape a cancel button.
enum ButtonKeys { NoKeys = 0, DefaultButton = 1, CancelButton = 2, DefaultAndCancel = 3 };

struct ButtonDescription {
    QString caption;
    QColor colour;
    QRect geometry;
    const char* objectName;
    ButtonKeys keys = NoKeys;
};

// Texts keep "\r" for a line break; labels need "\n".
QString displayText(const QString& text);

// The dialogs' own font: Arial at the given point size.
QFont arial(int pointSize, bool bold = false);

void centreOnScreen(QWidget& window);

// The common frame of the game's dialogs: fixed size, parchment background, the vertical title
// strip along the left edge and the coloured buttons. F1 opens the dialog's help page. Shown
// modally, a dialog blocks only the window it belongs to, so the help window beside it stays
// usable.
class FramedDialog : public QDialog {
    Q_OBJECT

public:
    FramedDialog(const QString& caption, const QString& stripCaption, QSize size,
                 QWidget* parent = nullptr);

    void setHelpFunction(HelpFunction help) { help_ = std::move(help); }

    widgets::VerticalTitle* titleStrip() const { return strip_; }
    // The first free x coordinate right of the title strip.
    int contentLeft() const;

protected:
    widgets::Button* makeButton(const ButtonDescription& described);
    // The click goes to a slot of the dialog: its own, QDialog's accept or reject, or showHelp.
    template <typename Dialog>
    widgets::Button* addButton(const ButtonDescription& described, void (Dialog::*onClick)()) {
        widgets::Button* button = makeButton(described);
        connect(button, &QAbstractButton::clicked, static_cast<Dialog*>(this), onClick);
        return button;
    }
    // The page F1 and the dialog's "Hilfe" button open; none when empty.
    void setHelpTopic(const QString& topic) { helpTopic_ = topic; }
    void showHelp();
    void setBackground(const QImage& tile);
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitStripFont();

    widgets::TexturedPanel* background_;
    widgets::VerticalTitle* strip_;
    HelpFunction help_;
    QString helpTopic_;
};

} // namespace zorbel::ui::dialogs
