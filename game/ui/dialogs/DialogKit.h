#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <functional>

class TKoButton;
class TLabel90;
class TTexturpanel;

namespace dialogs {

// Opens a page of the program's help ("optio", "highscore", "statis", "neuspiel", ...).
using HelpFunction = std::function<void(const QString& topic)>;

// The face colours of the dialogs' buttons: confirm, cancel, help.
inline const QColor kGreen{0x00, 0xD0, 0x00};
inline const QColor kRed{0xFF, 0x00, 0x00};
inline const QColor kYellow{0xFF, 0xFF, 0x00};

// Texts keep "\r" for a line break; labels need "\n".
QString displayText(const QString& text);

// The dialogs' own font: Arial at the given point size.
QFont arial(int pointSize, bool bold = false);

void centreOnScreen(QWidget& window);

// The common frame of the game's dialogs: fixed size, parchment background, the vertical title
// strip along the left edge and the coloured buttons.
class TKoDialog : public QDialog {
    Q_OBJECT

public:
    TKoDialog(const QString& caption, const QString& stripCaption, QSize size,
              QWidget* parent = nullptr);

    void setHelpFunction(HelpFunction help) { m_help = std::move(help); }

    TLabel90* titleStrip() const { return m_strip; }
    // The first free x coordinate right of the title strip.
    int contentLeft() const;

protected:
    TKoButton* addButton(const QString& caption, const QColor& colour, QRect geometry);
    void showHelp(const QString& topic) const;
    void setBackground(const QImage& tile);
    // A title bar without the close button.
    void hideWindowButtons();
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitStripFont();

    TTexturpanel* m_background;
    TLabel90* m_strip;
    HelpFunction m_help;
};

} // namespace dialogs
