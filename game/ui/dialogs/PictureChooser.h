#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace zorbel::ui::dialogs {

// The picture chooser: shows PictureChooserWindow modally and reports the picture file chosen
// there.
class PictureChooser : public QObject {
    Q_OBJECT

public:
    explicit PictureChooser(QObject* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    // Empty or missing: the user's pictures folder, else the home folder.
    QString initialDir() const { return initialDir_; }
    void setInitialDir(const QString& folder) { initialDir_ = folder; }
    // The chosen file's full path; empty after "Abbruch".
    QString fileName() const { return fileName_; }

    // Creates the window, shows it centred and modal, and destroys it afterwards.
    bool execute(QWidget* parent = nullptr);

private:
    QString title_ = QStringLiteral("Bild laden...");
    QString initialDir_;
    QString fileName_;
};

// Picks a picture file for a player; empty when the user chose none. Replaceable in the dialogs
// so that tests need no chooser window.
using ChoosePicture = std::function<QString(QWidget* parent, const QString& title)>;

// The chooser window with this title.
QString choosePictureFile(QWidget* parent, const QString& title);

} // namespace zorbel::ui::dialogs
