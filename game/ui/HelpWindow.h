#pragma once

#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace zorbel::ui {

// The program's help: the German help pages in the folder "help" beside the program, with
// back, forward and the contents page. A window of its own, usable beside the game's dialogs;
// Escape closes it.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(const QString& helpFolder, QWidget* parent = nullptr);

    // The page of a topic ("hauptue", "neuspiel", ...); false when it is not there.
    bool showTopic(const QString& topic);
    bool hasPages() const;
    bool hasTopic(const QString& topic) const;
    QString pagePath(const QString& topic) const;
    QTextBrowser* browser() const { return browser_; }

private:
    void updateTitle();

    QString folder_;
    QTextBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
};

} // namespace zorbel::ui
