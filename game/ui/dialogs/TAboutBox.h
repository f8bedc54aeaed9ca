#pragma once

#include "ui/dialogs/DialogKit.h"

// "Über Zorbel": the program's name, version, what it is and where it comes from.
class TAboutBox : public dialogs::TKoDialog {
    Q_OBJECT

public:
    static constexpr QSize dialogSize{470, 360};

    explicit TAboutBox(QWidget* parent = nullptr);

    // Centred on the screen, modal.
    void ShowAbout();

private:
    void KoButton1Click();
    void KoButton2Click();
};
