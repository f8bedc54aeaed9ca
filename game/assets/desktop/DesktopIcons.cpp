// Writes the program's icon into an icon theme folder, one picture per size:
//   zorbel-desktop-icons THEME_FOLDER NAME SIZE...
// gives THEME_FOLDER/<size>x<size>/apps/NAME.png for every size.
#include "game/assets/artwork/Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

// Returns 2 for bad arguments and 1 when a picture cannot be written. Sizes are handled one by
// one, so icons written before a bad size stay in the folder.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: zorbel-desktop-icons THEME_FOLDER NAME SIZE...\n");
        return 2;
    }
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&isNumber);
        // toInt accepts only a whole number, so "48x48" is refused, as is 15.
        if (!isNumber || size < 16) {
            std::fprintf(stderr, "not an icon size: %s\n", argv[i]);
            return 2;
        }
        // arg replaces both %1 marks, so 48 gives 48x48/apps.
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = theme.filePath(folder + u'/' + name + QStringLiteral(".png"));
        // mkpath also creates missing parent folders, and it has to come first because save does
        // not create any.
        if (!theme.mkpath(folder) ||
            !zorbel::assets::artwork::programIconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
