// Paints every picture of the program onto one sheet, so a person can judge them together.
#include "game/assets/artwork/Artwork.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>
#include <cstdio>

using namespace zorbel::assets::artwork;

namespace {

// Everything is laid out by hand within this width; the widest row, the big tool buttons, ends at
// 1146.
constexpr int kSheetWidth = 1180;
constexpr int kMargin = 24;

// Lays a tile out the way a textured panel does: each copy one pixel narrower and lower.
void tileLikePanel(QPainter& painter, const QRect& area, const QImage& tile) {
    painter.save();
    painter.setClipRect(area);
    for (int y = area.top(); y < area.bottom(); y += tile.height() - 1)
        for (int x = area.left(); x < area.right(); x += tile.width() - 1)
            painter.drawImage(x, y, tile);
    painter.restore();
}

// Takes the top of a section and returns where its content starts, 34 pixels lower. The section
// functions pass y on in the same way, each returning the top of the next section.
int heading(QPainter& painter, int y, const QString& text) {
    QFont font(QStringLiteral("DejaVu Sans"), 15, QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(74, 46, 22));
    painter.drawText(kMargin, y + 22, text);
    return y + 34;
}

void caption(QPainter& painter, const QRect& box, const QString& text) {
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    painter.setPen(QColor(74, 46, 22));
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
}

// The hover frame a ToolStripButton draws around its picture.
void hoverFrame(QPainter& painter, const QRect& button) {
    const QColor rings[] = {Qt::black, Qt::gray, QColor(192, 192, 192)};
    for (int i = 0; i < 3; ++i) {
        painter.setPen(rings[i]);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the
        // extra -1. Each ring lies one pixel inside the one before, from black outside to light
        // grey inside.
        painter.drawRoundedRect(button.adjusted(i, i, -i - 1, -i - 1), 5, 5);
    }
}

// The tool strip as the main window shows it, the statistics button under the pointer.
QImage toolStripPicture() {
    QImage strip(680, zorbel::assets::artwork::kStripHeight, QImage::Format_RGB32);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    tileLikePanel(painter, strip.rect(), zorbel::assets::artwork::stripGradient());
    // Six pixels on either side of the picture, matching the x offset at which it is drawn: 31 +
    // 12 gives 43.
    const int buttonWidth = zorbel::assets::artwork::kToolButtonImageSize + 12;
    int x = 4;
    for (zorbel::assets::artwork::ToolButton button : zorbel::assets::artwork::kAllToolButtons) {
        const bool hovered = button == zorbel::assets::artwork::ToolButton::Statistics;
        QRect place(x, 0, buttonWidth, zorbel::assets::artwork::kStripHeight);
        // This button leaves the row for the right end: with 43-pixel buttons its left edge is 680
        // - 43 - 5 = 632, inside the part from 620 that toolStrip() magnifies.
        if (button == zorbel::assets::artwork::ToolButton::AbortOrQuit)
            place.moveLeft(strip.width() - buttonWidth - 5);
        if (hovered)
            hoverFrame(painter, place);
        // The picture moves two pixels right and down under the pointer, together with its Hover
        // look.
        const QPoint offset = hovered ? QPoint(2, 2) : QPoint(0, 0);
        painter.drawImage(
            place.topLeft() + QPoint(6, 7) + offset,
            toolButtonImage(button, hovered ? zorbel::assets::artwork::ToolButtonLook::Hover
                                            : zorbel::assets::artwork::ToolButtonLook::Idle));
        x += buttonWidth + 2;
    }
    return strip;
}

// A part of a picture blown up without smoothing, to judge single pixels.
void magnified(QPainter& painter, QPoint at, const QImage& picture, const QRect& part, int factor) {
    painter.drawImage(QRect(at, part.size() * factor), picture, part);
}

int toolStrip(QPainter& painter, int y) {
    y = heading(painter, y, QStringLiteral("Werkzeugleiste (680 × 41, Bilder 31 × 31)"));
    const QImage strip = toolStripPicture();
    painter.drawImage(kMargin, y, strip);
    y += zorbel::assets::artwork::kStripHeight + 10;
    // The first part becomes 290 × 3 = 870 pixels wide, so the second starts at 880, leaving a gap
    // of ten.
    magnified(painter, QPoint(kMargin, y), strip, QRect(0, 0, 290, 41), 3);
    magnified(painter, QPoint(kMargin + 880, y), strip, QRect(620, 0, 60, 41), 3);
    y += 3 * zorbel::assets::artwork::kStripHeight + 16;

    const QStringList names = {QStringLiteral("Neues Spiel"),      QStringLiteral("Spiel laden"),
                               QStringLiteral("Spiel speichern"),  QStringLiteral("Statistiken"),
                               QStringLiteral("Bestenliste"),      QStringLiteral("Hilfe"),
                               QStringLiteral("Abbrechen/Beenden")};
    constexpr int kBig = 96;
    int x = kMargin;
    for (zorbel::assets::artwork::ToolButton button : zorbel::assets::artwork::kAllToolButtons) {
        // The captions are looked up by enum value, not by place in kAllToolButtons, so names must
        // follow the order of the enum.
        const int index = static_cast<int>(button);
        painter.drawImage(
            x, y, toolButtonImage(button, zorbel::assets::artwork::ToolButtonLook::Hover, kBig));
        // The small picture stands on the same bottom line as the big one. A cell is 96 + 6 + 48 =
        // 150 pixels wide, which is also the caption's width, and the next begins 12 pixels
        // further on.
        painter.drawImage(
            x + kBig + 6, y + kBig - 48,
            toolButtonImage(button, zorbel::assets::artwork::ToolButtonLook::Idle, 48));
        caption(painter, QRect(x, y + kBig + 4, kBig + 54, 16), names[index]);
        x += kBig + 66;
    }
    return y + kBig + 30;
}

// The bottom strip with four seat panels: seat 1 to move, seat 2 a computer seat on another
// computer, seat 3 remote, seat 4 a computer seat.
QImage seatStripPicture() {
    QImage strip(600, 77, QImage::Format_RGB32);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    tileLikePanel(painter, strip.rect(), zorbel::assets::artwork::stripGradient(QSize(256, 77)));
    const QColor seatColours[] = {{255, 255, 0}, {0, 128, 0}, {255, 0, 0}, {0, 0, 255}};
    const QString names[] = {QStringLiteral("Anna : 3"), QStringLiteral("Rechner : 1"),
                             QStringLiteral("Ben : 0"), QStringLiteral("Clara : 5")};
    for (int seat = 0; seat < 4; ++seat) {
        // Frames are 137 wide at steps of 144, so seven pixels separate them and the fourth ends
        // at 576 of 600.
        const QRect frame(8 + seat * 144, 28, 137, 45);
        painter.fillRect(frame, seat == 0 ? QColor(0, 255, 0) : QColor(128, 128, 128));
        // The 52 pixels kept free on the right hold two icons side by side, 47 and 24 pixels from
        // the frame's right edge. Each icon has its fixed place, so a seat with only one leaves
        // the other place empty.
        const QRect name = frame.adjusted(4, 4, -52, -4);
        painter.fillRect(name, seatColours[seat]);
        painter.setPen(seat < 2 ? Qt::black : Qt::white);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 8, QFont::Bold));
        painter.drawText(name, Qt::AlignCenter, names[seat]);
        if (seat == 1 || seat == 2)
            painter.drawImage(frame.right() - 47, frame.top() + 11,
                              seatIcon(zorbel::assets::artwork::SeatIcon::Remote));
        if (seat == 1 || seat == 3)
            painter.drawImage(frame.right() - 24, frame.top() + 11,
                              seatIcon(zorbel::assets::artwork::SeatIcon::Computer));
    }
    return strip;
}

int seatStrip(QPainter& painter, int y) {
    y = heading(painter, y, QStringLiteral("Sitzleiste mit Netzwerk- und Computersymbol"));
    const QImage strip = seatStripPicture();
    painter.drawImage(kMargin, y, strip);
    // The part covers both icons of the second seat: its frame runs from 152 to 288, which puts
    // them at x 241 and 264. Moving the frames means moving this rectangle too.
    magnified(painter, QPoint(kMargin + 620, y), strip, QRect(236, 36, 54, 30), 3);
    painter.drawImage(kMargin + 920, y, seatIcon(zorbel::assets::artwork::SeatIcon::Remote, 77));
    painter.drawImage(kMargin + 1010, y, seatIcon(zorbel::assets::artwork::SeatIcon::Computer, 77));
    return y + 110;
}

int diceArea(QPainter& painter, int y) {
    y = heading(painter, y,
                QStringLiteral("Würfelseiten (100 × 100) und Würfeldialog (520 × 168)"));
    for (int pips = 1; pips <= 6; ++pips)
        painter.drawImage(kMargin + (pips - 1) * 112, y, zorbel::assets::artwork::dieFace(pips));
    y += 116;

    QImage dialog = zorbel::assets::artwork::diceDialogBackground();
    {
        QPainter over(&dialog);
        // The black square lies six pixels inside the coloured one at the left and top, which
        // leaves a frame around the place of the missing picture.
        over.fillRect(QRect(20, 26, 113, 113), QColor(216, 67, 59));
        over.fillRect(QRect(26, 32, 100, 100), Qt::black);
        over.setPen(Qt::yellow);
        over.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        over.drawText(36, 48, QStringLiteral("Kein Bild"));
        // Where the dice window puts them: the prompt wraps in front of the die.
        const QRect die(390, 32, 100, 100);
        over.setPen(Qt::black);
        QFont prompt(QStringLiteral("DejaVu Sans"));
        // A size in pixels stays the same at every screen resolution, unlike the point sizes used
        // elsewhere here, so the line breaks depend less on the display.
        prompt.setPixelSize(16);
        prompt.setBold(true);
        over.setFont(prompt);
        // The width stops eight pixels short of the die: 390 - 144 - 8 = 238.
        over.drawText(QRect(144, 16, die.left() - 144 - 8, 40), Qt::AlignLeft | Qt::TextWordWrap,
                      QStringLiteral("Klick' auf den Würfel, Anna..."));
        over.drawImage(die.topLeft(), zorbel::assets::artwork::dieFace(5));
    }
    painter.drawImage(kMargin, y, dialog);
    // The bare background beside the composed dialog shows what the text and pictures cover.
    painter.drawImage(kMargin + 560, y, zorbel::assets::artwork::diceDialogBackground());
    return y + zorbel::assets::artwork::kDiceDialogSize.height() + 20;
}

int textures(QPainter& painter, int y) {
    y = heading(painter, y, QStringLiteral("Texturen, gekachelt wie ein Texturpanel"));
    const QString names[] = {QStringLiteral("Pergament"), QStringLiteral("Holz"),
                             QStringLiteral("Filz")};
    int x = kMargin;
    for (zorbel::assets::artwork::Texture kind :
         {zorbel::assets::artwork::Texture::Parchment, zorbel::assets::artwork::Texture::Wood,
          zorbel::assets::artwork::Texture::Felt}) {
        const QRect area(x, y, 300, 200);
        tileLikePanel(painter, area, texture(kind));
        // The name is chosen by enum value, so reordering the loop's list moves a tile together
        // with its caption, while reordering names would mislabel them.
        caption(painter, QRect(x, y + 204, 300, 16), names[static_cast<int>(kind)]);
        x += 330;
    }
    return y + 230;
}

int icons(QPainter& painter, int y) {
    y = heading(painter, y, QStringLiteral("Programmsymbol"));
    int x = kMargin;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        // All sizes stand on one base line at y + 256; the 16-pixel icon, for example, starts at y
        // + 240.
        painter.drawImage(x, y + 256 - size, zorbel::assets::artwork::programIconImage(size));
        x += size + 20;
    }
    return y + 276;
}

} // namespace

int main(int argc, char** argv) {
    // Needed before any text is painted, because fonts require a running QGuiApplication.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Paints every picture of the program onto one sheet."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("OUTPUT.png"),
                                 QStringLiteral("The sheet to write; its folder must exist."));
    parser.process(app);
    // showHelp() ends the program with status 2, so exactly one argument is left below. process()
    // has already dealt with --help and unknown options, ending the program itself.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QString output = parser.positionalArguments().first();
    // The absolute path makes a bare file name refer to the current folder.
    if (!QFileInfo(QFileInfo(output).absolutePath()).isDir()) {
        std::fprintf(stderr, "artwork-gallery: the folder of %s does not exist\n",
                     qPrintable(output));
        return 1;
    }

    // The height is a generous limit, cut down after painting. The sections now end at about 1430;
    // anything painted below 1800 would be lost, so a new section may need a taller sheet.
    QImage sheet(kSheetWidth, 1800, QImage::Format_RGB32);
    sheet.fill(QColor(250, 240, 218));
    int y = kMargin;
    {
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::Antialiasing);
        y = toolStrip(painter, y);
        y = seatStrip(painter, y);
        y = diceArea(painter, y);
        y = textures(painter, y);
        y = icons(painter, y);
    }
    sheet = sheet.copy(0, 0, kSheetWidth, y + kMargin);

    // The file format follows from the name's ending, so an ending Qt cannot write fails here just
    // as an unwritable file does.
    if (!sheet.save(output)) {
        std::fprintf(stderr, "artwork-gallery: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
