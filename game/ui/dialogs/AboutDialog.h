#pragma once

#include "game/ui/dialogs/DialogKit.h"

namespace zorbel::ui::dialogs {

// "Über Zorbel": the program's name, version, what it is and where it comes from.
class AboutDialog : public FramedDialog {
    Q_OBJECT

public:
    static constexpr QSize kDialogSize{470, 360};

    explicit AboutDialog(QWidget* parent = nullptr);

    // Centred on the screen, modal.
    void showAbout();
};

} // namespace zorbel::ui::dialogs
