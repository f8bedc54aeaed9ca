#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QTimer>

class QFrame;
class QLabel;

namespace zorbel::ui::dialogs {

// The dice dialog: a borderless tool window of the main window, kept above it but below the
// dialogs opened from it, with the player's picture in a frame of the seat's colour and the die.
// A click on the die rolls; so does the roll key.
class DiceWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize kClientSize{520, 168};
    static constexpr QRect kDieArea{390, 32, 100, 100};
    static constexpr int kFadeInterval = 3; // ms
    static constexpr int kFadeStep = 7;

    explicit DiceWindow(QWidget* parent = nullptr);

    // Shows the dialog without modality for a seat 1..4; a null picture shows "Kein Bild".
    void openFor(int seat, const QString& name, const QImage& picture, bool centre, bool fadeIn);
    void stopFade();
    // Composes the die image with a face 1..6 and paints it at once.
    void showFace(int face);

    int transparency() const { return transparency_; }
    bool isFading() const { return fadeTimer_.isActive(); }
    int shownFace() const { return face_; }
    // The prompt as a whole, and what the dialog shows of it.
    QString prompt() const;
    QString shownPrompt() const;
    QImage dieImage() const { return dieImage_; }
    QColor frameColour() const;

    // The window opacity for a transparency of 0 (opaque) to 100 percent, in the 256 steps of a
    // window alpha: (100 - percent) * 255 div 100.
    static double opacityFor(int transparency);

signals:
    // A click on the die at a point of the die area, or the roll key at (0, 0).
    void dieClicked(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPrompt(const QString& name);
    void fadeStep();
    void composeDie(int face);

    QImage background_;
    QImage dieImage_;
    QImage noPicture_;
    int face_ = 0;
    bool composed_ = false;
    QLabel* prompt_;
    QString promptText_;
    QFrame* pictureFrame_;
    QLabel* picture_;
    QTimer fadeTimer_;
    int transparency_ = 0;
    bool fadeOnShow_ = false;
    bool dragging_ = false;
    QPoint dragCursor_;
    QPoint dragOrigin_;
};

} // namespace zorbel::ui::dialogs
