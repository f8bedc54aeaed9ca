/*
 * Checks the help pages in the "help" folder beside the test program, partly as raw HTML and
 * partly as a QTextBrowser renders them. The raw checks read a page through readPage and pick
 * attributes out with regular expressions, so they depend on how the tags are written: double
 * quotes, and for pictures a fixed order of attributes. The rendered checks cover the stylesheet
 * and the texts quoted from the program. Every test reads the files afresh and shares no state
 * with the others.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// The topics the program opens by name.
const QStringList kProgramTopics = {"hauptue", "neuspiel",  "netzanmeld",
                                    "optio",   "highscore", "statis"};

QDir helpFolder() {
    return QDir(QCoreApplication::applicationDirPath() + "/help");
}

// A page that can't be opened reads as empty, so its links and anchors come out as empty lists and
// not as an error; tests that need the file must check that it exists.
QByteArray readPage(const QString& name) {
    QFile file(helpFolder().filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pageText(const QString& name) {
    return QString::fromUtf8(readPage(name));
}

QStringList pages() {
    return helpFolder().entryList({"*.html"}, QDir::Files, QDir::Name);
}

// Returns what the first group of the pattern captured in each match, in text order and with
// duplicates. A pattern passed here therefore needs a capturing group.
QStringList matches(const QString& text, const QString& pattern) {
    QStringList found;
    auto it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(1);
    return found;
}

// Takes every double-quoted href, not just those of anchors: the stylesheet's "zorbel.css" is in
// the list too, so the link test also proves that this file is there.
QStringList links(const QString& page) {
    return matches(pageText(page), QStringLiteral(R"re(href\s*=\s*"([^"]*)")re"));
}

// A relative link has an empty scheme. A single letter, as in "C:/x", is taken for a drive and not
// for a scheme; "https" or "mailto" counts as external.
bool isExternal(const QString& link) {
    return QUrl(link).scheme().size() > 1;
}

// Both name and id can be the target of a "#..." link, so the two lists are merged; the set folds
// an element that carries the same value in both.
std::set<QString> anchorsOf(const QString& page) {
    const QString text = pageText(page);
    const QStringList names = matches(text, QStringLiteral(R"re(\bname\s*=\s*"([^"]*)")re")) +
                              matches(text, QStringLiteral(R"re(\bid\s*=\s*"([^"]*)")re"));
    return {names.begin(), names.end()};
}

// The page as the help window shows it: plain text with the white space folded.
QString shownText(const QString& page) {
    QTextBrowser browser;
    browser.setSource(QUrl::fromLocalFile(helpFolder().filePath(page)));
    // Tags are gone and entities decoded here, so "&gt;&gt;&gt;" in the source reads ">>>".
    // simplified() turns line breaks and runs of spaces into one space, which lets a quote match
    // even where the source wraps it.
    return browser.document()->toPlainText().simplified();
}

} // namespace

TEST(HelpPages, EveryTopicOfTheProgramLiesInTheProgramFolder) {
    for (const QString& topic : kProgramTopics)
        EXPECT_TRUE(helpFolder().exists(topic + ".html")) << topic.toStdString();
}

TEST(HelpPages, AreValidUtf8AndSayTheirCharsetAndTitle) {
    // Without this an empty or missing folder would let the loop below pass without having checked
    // anything.
    ASSERT_FALSE(pages().isEmpty());
    for (const QString& page : pages()) {
        SCOPED_TRACE(page.toStdString());
        const QByteArray bytes = readPage(page);
        // Stateless makes a multi-byte character cut off at the end of the file an error;
        // otherwise the decoder would keep it and wait for more input. pageText can't be used
        // here, because fromUtf8 replaces bad bytes silently.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder runs when its result is converted to a QString, so the type must be spelled
        // out: with auto, hasError() below would be asked before anything was decoded.
        const QString text = decoder(bytes);
        EXPECT_FALSE(decoder.hasError());
        EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(text.contains(QStringLiteral("href=\"zorbel.css\"")));
        EXPECT_FALSE(matches(text, QStringLiteral("<title>([^<]+)</title>")).isEmpty());
    }
}

TEST(HelpPages, EveryLinkPointsAtAnExistingPageAndAnchor) {
    for (const QString& page : pages()) {
        for (const QString& link : links(page)) {
            SCOPED_TRACE((page + " -> " + link).toStdString());
            ASSERT_FALSE(isExternal(link));
            // Three shapes of link are told apart: "optio.html" has no hash and needs just the
            // file, "optio.html#x" needs the file and the anchor "x" in it, and "#x" has an empty
            // file part and so points into the page itself.
            const qsizetype hash = link.indexOf('#');
            const QString file = hash < 0 ? link : link.left(hash);
            const QString target = file.isEmpty() ? page : file;
            // An ASSERT ends the whole test, so the first missing target hides later ones, while a
            // missing anchor below is reported and the loop goes on.
            ASSERT_TRUE(helpFolder().exists(target));
            if (hash >= 0) {
                EXPECT_TRUE(anchorsOf(target).count(link.mid(hash + 1)));
            }
        }
    }
}

TEST(HelpPages, EveryPictureAPageShowsIsThereAtItsStatedSize) {
    // Matches just tags with src, width and height in this order, one space apart.
    const QRegularExpression imageTag(
        QStringLiteral(R"re(<img src="([^"]+)" width="(\d+)" height="(\d+)")re"));
    int pictures = 0;
    for (const QString& page : pages()) {
        // The plain count finds every picture tag, the pattern just those in the expected form. A
        // tag without a size or with its attributes in another order makes the two differ, instead
        // of being skipped unseen by the loop below.
        EXPECT_EQ(pageText(page).count(QStringLiteral("<img ")), pageText(page).count(imageTag))
            << page.toStdString() << ": every picture states its size";
        auto it = imageTag.globalMatch(pageText(page));
        while (it.hasNext()) {
            const QRegularExpressionMatch tag = it.next();
            SCOPED_TRACE((page + " -> " + tag.captured(1)).toStdString());
            const QImage picture(helpFolder().filePath(tag.captured(1)));
            ASSERT_FALSE(picture.isNull());
            // The stated size must be the file's own size in pixels, width first, so a picture
            // that is redrawn at another size needs its tag changed too.
            EXPECT_EQ(picture.size(), QSize(tag.captured(2).toInt(), tag.captured(3).toInt()));
            ++pictures;
        }
    }
    // Guards against a pass in which no picture was looked at.
    EXPECT_GT(pictures, 0);
}

// Walks the links breadth first from the main page. A page enters the queue just once, when
// insert() reports it as new, so pages that link to each other don't keep the loop running.
TEST(HelpPages, EveryPageCanBeReachedFromTheMainPage) {
    std::set<QString> reached{QStringLiteral("hauptue.html")};
    QStringList queue{QStringLiteral("hauptue.html")};
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        for (const QString& link : links(page)) {
            // Cuts the anchor off: "optio.html#x" becomes "optio.html". A bare "#x" becomes empty
            // and, like the stylesheet, fails the ".html" check.
            const QString file = link.section('#', 0, 0);
            if (file.endsWith(QStringLiteral(".html")) && reached.insert(file).second)
                queue << file;
        }
    }
    for (const QString& page : pages())
        EXPECT_TRUE(reached.count(page)) << page.toStdString();
}

TEST(HelpPages, TheHelpWindowAppliesTheSharedStylesheet) {
    QTextBrowser browser;
    // Loading by file URL gives the browser a base folder, against which it resolves the page's
    // relative link to the stylesheet.
    browser.setSource(QUrl::fromLocalFile(helpFolder().filePath("hauptue.html")));
    EXPECT_EQ(browser.documentTitle(), QStringLiteral("Zorbel – Das Hauptfenster"));
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        // Judges the first level 1 heading and leaves the test; the FAIL below is reached when the
        // page has none. The colour must be kept in step with the stylesheet.
        EXPECT_EQ(block.charFormat().foreground().color(), QColor(0x8a, 0x4b, 0x12));
        return;
    }
    FAIL() << "no heading";
}

// The pages quote the program's own texts; these must read exactly as the program shows them.
TEST(HelpPages, QuoteTheProgramsTextsExactly) {
    // Keyed by page. Each text is looked for as a substring of the shown page, so a quote may
    // leave out what surrounds it, but spelling, punctuation and case must agree. Player names and
    // numbers within a text are the examples the page uses.
    const std::map<QString, QStringList> quotes = {
        {"hauptue.html",
         {"Neues Spiel...",
          "An einem Netzwerkspiel teilnehmen...",
          "Spiel laden...",
          "Spiel speichern unter...",
          "Spiel abbrechen/Programm beenden",
          "Hintergrund abdecken",
          "Hintergrundfarbe...",
          "Bestenliste",
          "Spielerstatistik",
          "Einstellungen",
          "Spielanleitung",
          "Über...",
          "Spiel abbrechen/Beenden",
          "Sind Sie sicher, dass Sie das laufende Spiel abbrechen wollen?",
          "Es läuft kein Spiel - Speichern nicht möglich",
          "Spiel wurde gespeichert",
          "Spiel wurde geladen.",
          "Diese Figur gehört nicht DIR, sondern Ben!",
          "Auf diesem Feld steht doch keine Figur, Anna!?",
          "Ohh! Anna, Du kannst keine Figur setzen!",
          "Das war´s, Freunde!",
          "Weiter..."}},
        {"neuspiel.html",
         {"Ein neues Spiel beginnen...",
          "Spieler 1 aktivieren",
          "Computergegner",
          "Netzwerkspieler",
          "Spielernamen vor Spielbeginn mischen",
          "Wählen Sie bitte eine Spieloption aus...",
          "Starten!",
          "Abbruch",
          "Zu einem Spiel braucht man mindestens einen Spieler!",
          "Sie müssen mindestens einen Spielernamen eingeben!",
          "Es läuft momentan noch ein Spiel! Möchten Sie wirklich ein neues beginnen?",
          "Netzwerkspiel >>>",
          "<<< Lokales Spiel",
          "Als Spieler 1 annehmen",
          "IP-Adresse",
          "Spielername",
          "Spielerbild aussuchen",
          "Classic-Variante",
          "Ostrak-Variante 5",
          "Ostrak-Variante 4",
          "Dreier-Quickie"}},
        {"netzanmeld.html",
         {"Netzwerkspiel-Anmeldung", "Ihr Name", "IP-Adresse des Servers", "Ihr Bild",
          "Eigenes Bild aussuchen", "Status der Verbindung", "Anfrage senden",
          "Der Spielleiter hat Ihnen die Spielernummer 2 gegeben.", "Da läuft schon ein Spiel",
          "Der Spielleiter hat das Spiel leider ohne Sie begonnen."}},
        {"optio.html",
         {"Soundeffekte abspielen", "Animation beim Sprung zum nächsten Feld anzeigen",
          "Sollen Figuren, die gezogen werden können, blinken?", "Nur einmal", "Nur zweimal",
          "Bis gezogen wird", "Blinkintervall:", "Startfarbe", "Endfarbe",
          "Würfeldialog immer auf Bildschirmmitte ausrichten", "3D-Ansicht", "Kamerahöhe",
          "Lichtintensität", "Vertikalpos"}},
        {"highscore.html",
         {"Hall Of Fame", "Schließen", "KRAX Bestenliste.dat",
          "Die Bestenliste wurde manipuliert und kann deshalb nicht verwendet werden!"}},
        {"statis.html",
         {"Eine kleine Spielerstatistik", "Gesamtspiele", "Gesamtpunkte", "1. Platz (mal 4)",
          "4. Platz (einfach)", "Keine Daten", "Schließen", "Spieler löschen",
          "Wollen Sie die Statistik für diesen Spieler wirklich löschen?"}},
        {"hausregeln.html",
         {"Du hättest Ben schlagen müssen, Anna!!", "Du kannst leider keine Figur setzen, Anna!"}},
    };
    for (const auto& [page, texts] : quotes) {
        // The page is rendered once for all its texts, and EXPECT lets one run list every text
        // that is missing.
        const QString shown = shownText(page);
        for (const QString& text : texts)
            EXPECT_TRUE(shown.contains(text)) << page.toStdString() << ": " << text.toStdString();
    }
}
