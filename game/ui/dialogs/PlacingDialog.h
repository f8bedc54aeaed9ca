#pragma once

#include "game/ui/dialogs/DialogKit.h"

#include <QImage>

class QFrame;
class QLabel;

namespace zorbel::ui::dialogs {

// The placing dialog: congratulates a finishing player (or announces the end of the game) with
// the player's picture. Plays its sound when it becomes active.
class PlacingDialog : public FramedDialog {
    Q_OBJECT

public:
    static constexpr QSize kDialogSize{560, 260};
    static constexpr int kWinSound = 3;

    explicit PlacingDialog(QWidget* parent = nullptr);

    // Centred and modal to the main window; finished() comes when the player pressed
    // "Weiter...". A null picture shows none.
    void openPlacing(const QString& firstLine, const QString& secondLine, const QImage& picture);

    // Fills the dialog without showing it.
    void prepare(const QString& firstLine, const QString& secondLine, const QImage& picture);

    QString firstLine() const { return firstLine_; }
    QString secondLine() const { return secondLine_; }
    // The lines as shown: wrapped where they are too long.
    QLabel* firstLineLabel() const { return firstLineLabel_; }
    QLabel* secondLineLabel() const { return secondLineLabel_; }
    bool showsPicture() const;

signals:
    void playSound(int number);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void playDueSound();

    QLabel* firstLineLabel_;
    QLabel* secondLineLabel_;
    QLabel* picture_;
    QFrame* innerBevel_;
    QFrame* outerBevel_;
    QString firstLine_;
    QString secondLine_;
    bool soundDue_ = false;
};

} // namespace zorbel::ui::dialogs
