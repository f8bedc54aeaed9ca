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

HelpWindow::HelpWindow(const QString& helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_folder(helpFolder) {
    setWindowTitle(QStringLiteral("Zorbel-Hilfe"));
    setWindowIcon(zorbel::artwork::programIcon());
    resize(720, 600);

    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({m_folder});
    m_back = makeButton(this, QStyle::SP_ArrowBack, QStringLiteral("Zurück"));
    m_forward = makeButton(this, QStyle::SP_ArrowForward, QStringLiteral("Vorwärts"));
    QToolButton* home = makeButton(this, QStyle::SP_DirHomeIcon, QStringLiteral("Inhalt"));
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, this, [this] { showTopic(kContents); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);
    for (const QKeySequence& key :
         {QKeySequence(QKeySequence::Close), QKeySequence(Qt::Key_Escape)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addWidget(home);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
}

QString HelpWindow::pagePath(const QString& topic) const {
    return QDir(m_folder).filePath(topic + QStringLiteral(".html"));
}

bool HelpWindow::hasPages() const {
    return QFileInfo::exists(pagePath(kContents));
}

bool HelpWindow::hasTopic(const QString& topic) const {
    // Topics are the program's own words; anything else must not reach out of the folder.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9]+$"));
    return plain.match(topic).hasMatch() && QFileInfo::exists(pagePath(topic));
}

bool HelpWindow::showTopic(const QString& topic) {
    if (!hasTopic(topic))
        return false;
    m_browser->setSource(QUrl::fromLocalFile(pagePath(topic)));
    showNormal();
    raise();
    activateWindow();
    return true;
}

void HelpWindow::updateTitle() {
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Zorbel-Hilfe")
                                   : QStringLiteral("Zorbel-Hilfe - ") + title);
}
