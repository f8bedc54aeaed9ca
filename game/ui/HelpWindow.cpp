/*
 * Shows HTML pages from one folder in a text browser with buttons for back, forward and the
 * contents page. showTopic turns a topic word into a file path, checks it and loads the page; from
 * then on the browser keeps the history, and its signals drive the two arrow buttons and the
 * window title.
 */
#include "game/ui/HelpWindow.h"

#include "game/assets/artwork/Artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zorbel::ui {

namespace {

const QString kContents = QStringLiteral("inhalt");

QToolButton* makeButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setText(text);
    button->setToolTip(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// Qt::Window makes this a window of its own even when it has a parent.
HelpWindow::HelpWindow(const QString& helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , folder_(helpFolder) {
    setWindowTitle(QStringLiteral("Zorbel-Hilfe"));
    setWindowIcon(assets::artwork::programIcon());
    resize(720, 600);

    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({folder_});
    back_ = makeButton(this, QStyle::SP_ArrowBack, QStringLiteral("Zurück"));
    forward_ = makeButton(this, QStyle::SP_ArrowForward, QStringLiteral("Vorwärts"));
    QToolButton* home = makeButton(this, QStyle::SP_DirHomeIcon, QStringLiteral("Inhalt"));
    // There is no history yet. From here on the browser's availability signals switch the two
    // buttons.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, this, [this] { showTopic(kContents); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    // The title follows the browser rather than showTopic, so it is also right after a link, back
    // or forward.
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);
    for (const QKeySequence& key :
         {QKeySequence(QKeySequence::Close), QKeySequence(Qt::Key_Escape)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(home);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
}

QString HelpWindow::pagePath(const QString& topic) const {
    return QDir(folder_).filePath(topic + QStringLiteral(".html"));
}

bool HelpWindow::hasPages() const {
    // The contents page stands for the whole set: without it the help counts as absent.
    return QFileInfo::exists(pagePath(kContents));
}

bool HelpWindow::hasTopic(const QString& topic) const {
    // Topics are the program's own words; anything else must not reach out of the folder.
    static const QRegularExpression kPlain(QStringLiteral("^[a-z0-9]+$"));
    // The pattern is tested first, so the disk is asked only about plain words. "hauptue" leads to
    // hauptue.html, while "Hauptue" fails for its capital and "../x" for its dots and slash.
    return kPlain.match(topic).hasMatch() && QFileInfo::exists(pagePath(topic));
}

bool HelpWindow::showTopic(const QString& topic) {
    // An unknown topic leaves the window as it is, hidden or on its present page.
    if (!hasTopic(topic))
        return false;
    browser_->setSource(QUrl::fromLocalFile(pagePath(topic)));
    // showNormal also brings back a minimised window; raise and activateWindow then put an already
    // open one in front.
    showNormal();
    raise();
    activateWindow();
    return true;
}

void HelpWindow::updateTitle() {
    const QString title = browser_->documentTitle();
    // A page without a title element leaves the plain window title.
    setWindowTitle(title.isEmpty() ? QStringLiteral("Zorbel-Hilfe")
                                   : QStringLiteral("Zorbel-Hilfe - ") + title);
}

} // namespace zorbel::ui
