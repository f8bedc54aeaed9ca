#include "game/ui/dialogs/PlacingDialog.h"

#include "game/ui/dialogs/PlayerPictureImage.h"
#include "widgets/Button.h"
#include "widgets/VerticalTitle.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QTextLayout>
#include <algorithm>

namespace {

constexpr int margin = 14;
constexpr int pictureSize = 100;
constexpr int pictureTop = 40;
constexpr int firstLineTop = 48;
constexpr int firstLineHeight = 40;
constexpr int secondLineTop = 100;
constexpr int secondLineHeight = 32;
constexpr int lineGap = 12;
constexpr int minimumPointSize = 8;
constexpr QSize buttonSize{120, 26};

// The text's lines at this font within the width: broken between words, and inside a word only
// where the word alone is wider than a line.
QStringList wrapped(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Shows the text in the label: on one line, shrunk by up to a quarter of its point size, as long
// as that fits the label's width; else wrapped, at the largest point size (down to a minimum)
// whose lines fit the given height. The label takes the height its lines need.
void fitText(QLabel* label, const QString& text, int pointSize, int maximumHeight) {
    QFont font = dialogs::arial(pointSize, true);
    while (font.pointSize() > pointSize * 3 / 4 &&
           QFontMetrics(font).horizontalAdvance(text) > label->width())
        font.setPointSize(font.pointSize() - 1);
    if (QFontMetrics(font).horizontalAdvance(text) > label->width())
        font.setPointSize(pointSize);
    QStringList lines = wrapped(text, font, label->width());
    while (font.pointSize() > minimumPointSize &&
           QFontMetrics(font).lineSpacing() * lines.size() > maximumHeight) {
        font.setPointSize(font.pointSize() - 1);
        lines = wrapped(text, font, label->width());
    }
    label->setFont(font);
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
    : FramedDialog(QStringLiteral("Sie haben fertig!"), QStringLiteral(" Herzlichen Glückwunsch..."),
                dialogSize, parent)
    , label1_(new QLabel(this))
    , label2_(new QLabel(this))
    , image2_(new QLabel(this)) {
    setHelpTopic(QStringLiteral("hauptue"));
    const int left = contentLeft() + margin;
    const QRect picture(left, pictureTop, pictureSize, pictureSize);
    bevel3_ = makeBevel(this, QFrame::Raised, picture.adjusted(-8, -8, 8, 8));
    bevel2_ = makeBevel(this, QFrame::Sunken, picture.adjusted(-3, -3, 3, 3));
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setGeometry(picture);
    image2_->setScaledContents(true);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_->setObjectName(QStringLiteral("Label2"));

    addButton({QStringLiteral("Weiter..."), dialogs::kGreen,
               QRect(QPoint(width() - margin - buttonSize.width(),
                            height() - margin - buttonSize.height()),
                     buttonSize),
               "KoButton1", dialogs::DefaultAndCancel},
              &PlacingDialog::KoButton1Click);
    prepare(QStringLiteral("Herzlichen Glückwunsch,"), QStringLiteral("Sie belegen den xx. Platz!"),
            {});
}

void PlacingDialog::prepare(const QString& firstLine, const QString& secondLine,
                        const QImage& picture) {
    const bool withPicture = !picture.isNull();
    image2_->setPixmap(withPicture ? QPixmap::fromImage(picture) : QPixmap());
    image2_->setVisible(withPicture);
    bevel2_->setVisible(withPicture);
    bevel3_->setVisible(withPicture);
    // Without a picture the text takes its place.
    const int textLeft =
        withPicture ? bevel3_->geometry().right() + margin + 4 : contentLeft() + margin;
    const int textWidth = width() - textLeft - margin;
    // A long name wraps; the second line moves down below it.
    const int textBottom = height() - margin - buttonSize.height() - lineGap;
    firstLine_ = firstLine;
    secondLine_ = secondLine;
    label1_->setGeometry(textLeft, firstLineTop, textWidth, firstLineHeight);
    fitText(label1_, firstLine, 20, textBottom - firstLineTop - lineGap - secondLineHeight);
    const int secondTop = std::max(secondLineTop, label1_->geometry().bottom() + lineGap);
    label2_->setGeometry(textLeft, secondTop, textWidth, secondLineHeight);
    fitText(label2_, secondLine, 16, textBottom - secondTop);
}

void PlacingDialog::ShowPlacing(const QString& firstLine, const QString& secondLine,
                            const QImage& picture) {
    prepare(firstLine, secondLine, picture);
    centreOnScreen(*this);
    exec();
}

void PlacingDialog::ShowPlacing(const zorbel::PlacingNotice& notice) {
    ShowPlacing(QString::fromStdString(notice.firstLine), QString::fromStdString(notice.secondLine),
                toImage(notice.picture.get()));
}

bool PlacingDialog::showsPicture() const {
    return !image2_->isHidden();
}

void PlacingDialog::showEvent(QShowEvent* event) {
    FramedDialog::showEvent(event);
    soundDue_ = true;
    playDueSound();
}

void PlacingDialog::changeEvent(QEvent* event) {
    FramedDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        playDueSound();
}

void PlacingDialog::playDueSound() {
    if (soundDue_ && isActiveWindow()) {
        soundDue_ = false;
        emit playSound(winSound);
    }
}

void PlacingDialog::KoButton1Click() {
    accept();
}
