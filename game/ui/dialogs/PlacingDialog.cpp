/*
 * Lays out a congratulation of two text lines beside an optional framed picture and announces it
 * with one sound. The constructor builds the widgets once, and each opening passes through
 * prepare(), which first settles the picture, then the width left for text, then the first line,
 * whose final height decides where the second starts. The sound waits in a flag shared by the show
 * and activation handlers, because a window may be shown before it becomes active.
 */
#include "game/ui/dialogs/PlacingDialog.h"

#include "game/ui/dialogs/PlayerPictureImage.h"
#include "widgets/Button.h"
#include "widgets/VerticalTitle.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QTextLayout>
#include <algorithm>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kMargin = 14;
constexpr int kPictureSize = 100;
constexpr int kPictureTop = 40;
constexpr int kFirstLineTop = 48;
constexpr int kFirstLineHeight = 40;
constexpr int kSecondLineTop = 100;
constexpr int kSecondLineHeight = 32;
constexpr int kLineGap = 12;
constexpr int kMinimumPointSize = 8;
constexpr QSize kButtonSize{120, 26};

// The text's lines at this font within the width: broken between words, and inside a word only
// where the word alone is wider than a line.
QStringList wrapped(const QString& text, const QFont& font, int width) {
    // The layout only measures here and nothing is drawn from it. Each line needs its width set
    // before its start and length mean anything and before the next line is created.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The space at a break belongs to the line before it, so it is trimmed off.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Shows the text in the label: on one line, shrunk by up to a quarter of its point size, as long
// as that fits the label's width; else wrapped, at the largest point size (down to a minimum)
// whose lines fit the given height. The label takes the height its lines need.
void fitText(QLabel* label, const QString& text, int pointSize, int maximumHeight) {
    // The label's width and height must be set beforehand: the width limits the lines, the height
    // is the least the label keeps.
    QFont font = arial(pointSize, true);
    // Integer division sets the floor: 20 points shrink to 15 at the least, 16 points to 12.
    while (font.pointSize() > pointSize * 3 / 4 &&
           QFontMetrics(font).horizontalAdvance(text) > label->width())
        font.setPointSize(font.pointSize() - 1);
    // Shrinking did not get the text onto one line, so wrapping starts again from the full size.
    if (QFontMetrics(font).horizontalAdvance(text) > label->width())
        font.setPointSize(pointSize);
    QStringList lines = wrapped(text, font, label->width());
    // A smaller font can need fewer lines, so the text is wrapped anew at each size. At the
    // minimum size the loop ends even if the lines are still too high.
    while (font.pointSize() > kMinimumPointSize &&
           QFontMetrics(font).lineSpacing() * lines.size() > maximumHeight) {
        font.setPointSize(font.pointSize() - 1);
        lines = wrapped(text, font, label->width());
    }
    label->setFont(font);
    // The label has no word wrap of its own, so it breaks exactly where the measuring did.
    label->setText(lines.join(u'\n'));
    label->resize(label->width(),
                  std::max(label->height(), QFontMetrics(font).lineSpacing() * int(lines.size())));
}

QFrame* makeBevel(QWidget* parent, QFrame::Shadow shadow, QRect geometry) {
    auto* bevel = new QFrame(parent);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(shadow);
    bevel->setLineWidth(2);
    bevel->setGeometry(geometry);
    return bevel;
}

} // namespace

PlacingDialog::PlacingDialog(QWidget* parent)
    : FramedDialog(QStringLiteral("Sie haben fertig!"),
                   QStringLiteral(" Herzlichen Glückwunsch..."), kDialogSize, parent)
    , firstLineLabel_(new QLabel(this))
    , secondLineLabel_(new QLabel(this))
    , picture_(new QLabel(this)) {
    setHelpTopic(QStringLiteral("hauptue"));
    const int left = contentLeft() + kMargin;
    const QRect pictureArea(left, kPictureTop, kPictureSize, kPictureSize);
    outerBevel_ = makeBevel(this, QFrame::Raised, pictureArea.adjusted(-8, -8, 8, 8));
    innerBevel_ = makeBevel(this, QFrame::Sunken, pictureArea.adjusted(-3, -3, 3, 3));
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setGeometry(pictureArea);
    // The picture is stretched to the square area, whatever its proportions.
    picture_->setScaledContents(true);
    firstLineLabel_->setObjectName(QStringLiteral("firstLine"));
    secondLineLabel_->setObjectName(QStringLiteral("secondLine"));

    addButton({QStringLiteral("Weiter..."), kGreen,
               QRect(QPoint(width() - kMargin - kButtonSize.width(),
                            height() - kMargin - kButtonSize.height()),
                     kButtonSize),
               "continueButton", DefaultAndCancel},
              &QDialog::accept);
    // Comes last because it needs the bevels and labels; it gives them a valid layout before the
    // first opening.
    prepare(QStringLiteral("Herzlichen Glückwunsch,"), QStringLiteral("Sie belegen den xx. Platz!"),
            {});
}

void PlacingDialog::prepare(const QString& firstLine, const QString& secondLine,
                            const QImage& picture) {
    const bool withPicture = !picture.isNull();
    picture_->setPixmap(withPicture ? QPixmap::fromImage(picture) : QPixmap());
    picture_->setVisible(withPicture);
    innerBevel_->setVisible(withPicture);
    outerBevel_->setVisible(withPicture);
    // Without a picture the text takes its place.
    const int textLeft =
        withPicture ? outerBevel_->geometry().right() + kMargin + 4 : contentLeft() + kMargin;
    const int textWidth = width() - textLeft - kMargin;
    // A long name wraps; the second line moves down below it.
    const int textBottom = height() - kMargin - kButtonSize.height() - kLineGap;
    firstLine_ = firstLine;
    secondLine_ = secondLine;
    // Resetting the geometry also drops the extra height a long text left from an earlier call.
    firstLineLabel_->setGeometry(textLeft, kFirstLineTop, textWidth, kFirstLineHeight);
    // Keeps a gap and one second line free below: 208 - 48 - 12 - 32 = 116 pixels at most for the
    // first line.
    fitText(firstLineLabel_, firstLine, 20,
            textBottom - kFirstLineTop - kLineGap - kSecondLineHeight);
    // bottom() is top + height - 1, so an unwrapped first line gives 87 + 12 = 99 and the second
    // stays at 100.
    const int secondTop = std::max(kSecondLineTop, firstLineLabel_->geometry().bottom() + kLineGap);
    secondLineLabel_->setGeometry(textLeft, secondTop, textWidth, kSecondLineHeight);
    fitText(secondLineLabel_, secondLine, 16, textBottom - secondTop);
}

void PlacingDialog::openPlacing(const QString& firstLine, const QString& secondLine,
                                const QImage& picture) {
    prepare(firstLine, secondLine, picture);
    centreOnScreen(*this);
    open();
}

bool PlacingDialog::showsPicture() const {
    // isVisible() would be false while the dialog itself is not shown; isHidden() reflects what
    // prepare() set.
    return !picture_->isHidden();
}

void PlacingDialog::showEvent(QShowEvent* event) {
    FramedDialog::showEvent(event);
    soundDue_ = true;
    playDueSound();
}

void PlacingDialog::changeEvent(QEvent* event) {
    FramedDialog::changeEvent(event);
    // This event also comes when the window loses activation, which playDueSound() filters out.
    if (event->type() == QEvent::ActivationChange)
        playDueSound();
}

void PlacingDialog::playDueSound() {
    if (soundDue_ && isActiveWindow()) {
        // Cleared before the signal, so an activation change during a slot cannot play the sound
        // twice.
        soundDue_ = false;
        emit playSound(kWinSound);
    }
}

} // namespace zorbel::ui::dialogs
