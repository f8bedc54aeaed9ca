// Renders the game's 3D board scene into a PNG file, for looking at it without the game.
//
//   render-scene --out FILE [--size WxH] [--variant 0..3] [--figure P:F:FIELD ...]
//                [--eye-y Y] [--distance D] [--light-y Y] [--diffuse F]
//
// Without --figure every figure stands at home; with it a game of four is shown with the named
// figures on their fields (the others at home).

#include "game/core/Board.h"
#include "game/core/Figures.h"
#include "game/display/BoardView.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <cstdio>
#include <optional>

namespace {

// Values that come out of parseFigure() are range checked, so main() can use player and figure as
// array indexes.
struct FigurePlacement {
    int player;
    int figure;
    int field;
};

// The pattern limits each side to five digits, so toInt() cannot overflow; the range check then
// does the rest. "680x610" passes, "99999x600" matches the pattern but exceeds 8192, and "8x600"
// falls below 16.
std::optional<QSize> parseSize(const QString& text) {
    const auto match = QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    return size.width() >= 16 && size.height() >= 16 && size.width() <= 8192 &&
                   size.height() <= 8192
               ? std::optional<QSize>(size)
               : std::nullopt;
}

// Splits P:F:FIELD, so "2:1:17" asks for figure 1 of player 2 on field 17. Players and figures
// count from 1, and the figure limit and valid fields come from the given board.
std::optional<FigurePlacement> parseFigure(const QString& text, const zorbel::core::Board& board) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    // toInt() gives 0 for text that is no number, which the lower bounds below refuse for player
    // and figure.
    const FigurePlacement placement{parts[0].toInt(), parts[1].toInt(), parts[2].toInt()};
    if (placement.player < 1 || placement.player > zorbel::core::kColourCount ||
        placement.figure < 1 || placement.figure > board.figureCount ||
        !board.isField(placement.field)) {
        return std::nullopt;
    }
    return placement;
}

// Returns the exit code so that main() can report and leave in one statement.
int fail(const QString& message) {
    std::fprintf(stderr, "render-scene: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before any widget is made, and BoardView is created further
    // down.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the 3D board scene into a PNG file."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("PNG file to write."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size."),
                                  QStringLiteral("WxH"), QStringLiteral("680x610"));
    const QCommandLineOption variant(QStringLiteral("variant"),
                                     QStringLiteral("Board variant 0 to 3."), QStringLiteral("V"),
                                     QStringLiteral("0"));
    const QCommandLineOption figure(QStringLiteral("figure"),
                                    QStringLiteral("Put figure F of player P on a field."),
                                    QStringLiteral("P:F:FIELD"));
    const QCommandLineOption eyeY(QStringLiteral("eye-y"), QStringLiteral("Camera height."),
                                  QStringLiteral("Y"));
    const QCommandLineOption distance(QStringLiteral("distance"),
                                      QStringLiteral("Camera distance beyond 1200."),
                                      QStringLiteral("D"));
    const QCommandLineOption lightY(QStringLiteral("light-y"),
                                    QStringLiteral("Height of the lights."), QStringLiteral("Y"));
    const QCommandLineOption diffuse(QStringLiteral("diffuse"),
                                     QStringLiteral("Diffuse light factor 0 to 1."),
                                     QStringLiteral("F"));
    parser.addOptions({out, size, variant, figure, eyeY, distance, lightY, diffuse});
    // Handles --help and unknown options itself by ending the process, so the code below sees only
    // options declared above.
    parser.process(app);

    if (!parser.isSet(out)) {
        return fail(QStringLiteral("--out FILE is required"));
    }
    const auto windowSize = parseSize(parser.value(size));
    if (!windowSize) {
        return fail(QStringLiteral("--size must look like 680x610"));
    }
    // The flag is needed because toInt() also returns 0 for text that is no number, and 0 is a
    // valid variant: without it "--variant abc" would render board 0.
    bool numeric = false;
    const int variantNumber = parser.value(variant).toInt(&numeric);
    if (!numeric || !zorbel::core::isValidVariant(variantNumber)) {
        return fail(QStringLiteral("--variant must be 0, 1, 2 or 3"));
    }

    // Declared before the scene, so it is destroyed after it. The code below changes this object
    // and then calls the scene to show the result.
    zorbel::core::GameState state;
    zorbel::display::BoardView scene(state);
    QString graphicsError;
    // Connected before setUpScene(), so that a failure reported during setup is already caught.
    // The lambda only stores the text; the check after the setup turns it into an exit code.
    QObject::connect(&scene, &zorbel::display::SceneView::graphicsFailed,
                     [&graphicsError](const QString& message) { graphicsError = message; });
    scene.resize(*windowSize);
    const zorbel::display::GradientColours colours;
    scene.setUpScene(colours);
    if (!graphicsError.isEmpty()) {
        return fail(graphicsError);
    }
    // The cast relies on the isValidVariant() check above. The variant is set before the board
    // picture and the figures are placed.
    state.variant = static_cast<zorbel::core::Variant>(variantNumber);
    scene.showBoardPicture(colours);
    scene.placeAllFigures();

    const QStringList placements = parser.values(figure);
    // Without placements the figures stay as placeAllFigures() left them. With them, the state is
    // turned into a running game with every colour playing, the chosen figures are moved in it,
    // and the scene is populated again from scratch.
    if (!placements.isEmpty()) {
        state.playerCount = zorbel::core::kColourCount;
        state.running = true;
        for (const QString& text : placements) {
            const auto placement = parseFigure(text, state.board);
            if (!placement) {
                return fail(QStringLiteral("bad --figure %1").arg(text));
            }
            // Placements are applied in command-line order, so when the same figure is named twice
            // the last field wins. "2:1:17" stores 17 in players[2].figures[1].
            state.players[placement->player].figures[placement->figure] = placement->field;
        }
        // The figures shown earlier have to go first, or they could remain beside the ones placed
        // for the game.
        scene.hideAllFigures();
        scene.placeGameFigures();
    }

    // Each camera and light setting is touched only when its option is given, so the scene's own
    // values stay in force otherwise.
    if (parser.isSet(eyeY)) {
        scene.setEyeY(parser.value(eyeY).toFloat());
    }
    if (parser.isSet(distance)) {
        scene.setDistance(parser.value(distance).toInt());
    }
    if (parser.isSet(lightY)) {
        scene.setLightY(parser.value(lightY).toFloat());
    }
    if (parser.isSet(diffuse)) {
        scene.setDiffuse(parser.value(diffuse).toDouble());
    }

    // Taken last, so that the picture includes the placements and the camera and light settings.
    const QImage frame = scene.grabFramebuffer();
    // The format is named outright, so the output is PNG whatever extension the file name has.
    if (!frame.save(parser.value(out), "PNG")) {
        return fail(QStringLiteral("cannot write %1").arg(parser.value(out)));
    }
    return 0;
}
