#include "WidgetTestSupport.h"
#include "ui/widgets/TBool.h"
#include "ui/widgets/TFloat.h"
#include "ui/widgets/THyperLink.h"
#include "ui/widgets/TKoButton.h"
#include "ui/widgets/TKoCheckbox.h"
#include "ui/widgets/TKoEdit.h"
#include "ui/widgets/TLabel90.h"
#include "ui/widgets/TSiebenSeg.h"
#include "ui/widgets/TTexturpanel.h"
#include "ui/widgets/TTransparentWnd.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

TEST(WidgetDefaults, EveryControlStartsWithItsDocumentedValues) {
    TBool lamp;
    EXPECT_FALSE(lamp.status());
    EXPECT_EQ(lamp.aktivFarbe(), TBool::afRot);
    EXPECT_EQ(lamp.leuchtGroesse(), 4);
    EXPECT_EQ(lamp.gruppenId(), 0);
    EXPECT_EQ(lamp.funktion(), TBool::bfNormal);

    TSiebenSeg display;
    EXPECT_EQ(display.wert(), 0);
    EXPECT_EQ(display.stellen(), 2);
    EXPECT_FLOAT_EQ(display.skalFaktor(), 0.5f);
    EXPECT_TRUE(display.skipNull());
    EXPECT_EQ(display.zifferFarbe(), TSiebenSeg::zfGruen);

    TLabel90 strip;
    EXPECT_EQ(strip.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(strip.font().pointSize(), 24);
    EXPECT_EQ(strip.fontColor(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(strip.bgColor(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(strip.style(), TLabel90::Bottom);
    EXPECT_TRUE(strip.aniniation());

    TTexturpanel panel;
    EXPECT_TRUE(panel.texturbild().isNull());
    EXPECT_FALSE(panel.rand());
    EXPECT_EQ(panel.randdicke(), 1);

    TFloat tool;
    EXPECT_TRUE(tool.isEnabled());
    EXPECT_FALSE(tool.rand());
    EXPECT_EQ(tool.texturpanel(), nullptr);

    TKoButton button;
    EXPECT_EQ(button.size(), QSize(120, 22));
    EXPECT_EQ(button.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(button.font().pointSize(), 9);
    EXPECT_EQ(button.fontColor(), QColor(Qt::black));
    EXPECT_EQ(button.color(), QColor(Qt::red));
    EXPECT_FALSE(button.schatten());
    EXPECT_FALSE(button.isDefault());
    EXPECT_FALSE(button.isCancel());
    EXPECT_TRUE(button.focusPolicy() & Qt::TabFocus);

    TKoCheckbox box;
    EXPECT_EQ(box.size(), QSize(97, 17));
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(box.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(box.font().pointSize(), 8);
    EXPECT_EQ(box.fontColor(), QColor(Qt::black));

    TKoEdit edit;
    EXPECT_EQ(edit.stil(), TKoEdit::dsHint);
    EXPECT_EQ(edit.hintIndex(), -1);
    EXPECT_TRUE(edit.completions().isEmpty());

    QWidget owner;
    TTransparentWnd transparency(&owner);
    EXPECT_EQ(transparency.percent(), 0);
    EXPECT_FALSE(transparency.autoOpaque());
}

TEST(WidgetRanges, BorderWidthOutsideOneToThirtyBecomesOne) {
    TTexturpanel panel;
    const struct {
        int set;
        int kept;
    } cases[] = {{30, 30}, {5, 5}, {31, 1}, {0, 1}, {-4, 1}, {1, 1}};
    for (const auto& c : cases) {
        panel.setRanddicke(c.set);
        EXPECT_EQ(panel.randdicke(), c.kept) << c.set;
    }
}

TEST(WidgetRanges, TransparencyGivesTheWindowItsAlpha) {
    QWidget window;
    TTransparentWnd transparency(&window);
    const struct {
        int percent;
        int alpha;
    } cases[] = {{0, 255}, {2, 249}, {50, 127}, {93, 17}, {100, 0}, {150, 0}, {-20, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(TTransparentWnd::alphaFor(c.percent), c.alpha) << c.percent;
        transparency.apply(c.percent);
        EXPECT_NEAR(window.windowOpacity(), c.alpha / 255.0, 0.01) << c.percent;
    }
    transparency.setPercent(140);
    EXPECT_EQ(transparency.percent(), 100);
    transparency.clear();
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
}

TEST(WidgetRanges, AutoOpaqueClearsTranslucencyAtZero) {
    QWidget window;
    QWidget child(&window);
    TTransparentWnd transparency(&child); // acts on the owner's window
    transparency.apply(60);
    EXPECT_NEAR(window.windowOpacity(), 102 / 255.0, 0.01);
    transparency.setAutoOpaque(true);
    transparency.apply(0);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
}

TEST(TKoCheckboxTest, LeftPressTogglesAndReports) {
    TKoCheckbox box(QStringLiteral("Sound"));
    QSignalSpy changes(&box, &TKoCheckbox::changed);
    QSignalSpy clicks(&box, &TKoCheckbox::clicked);
    QTest::mousePress(&box, Qt::LeftButton);
    EXPECT_TRUE(box.isChecked());
    QTest::mousePress(&box, Qt::RightButton);
    EXPECT_TRUE(box.isChecked());
    QTest::mousePress(&box, Qt::LeftButton);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(clicks.count(), 2);

    box.setEnabled(false);
    QTest::mousePress(&box, Qt::LeftButton);
    EXPECT_FALSE(box.isChecked());
}

TEST(TFloatTest, SizesItselfToPictureAndCaptions) {
    TFloat tool;
    QPixmap picture(32, 24);
    picture.fill(Qt::red);
    tool.setBitmap(picture);
    const QFontMetrics metrics = tool.fontMetrics();
    EXPECT_EQ(tool.size(), QSize(32 + 12, 24 + 10));
    tool.setCaption1(QStringLiteral("Neues"));
    tool.setCaption2(QStringLiteral("Spiel abbrechen/Beenden"));
    const int widest =
        std::max(32, metrics.horizontalAdvance(QStringLiteral("Spiel abbrechen/Beenden")));
    EXPECT_EQ(tool.size(), QSize(widest + 12, 24 + 2 * metrics.height() + 10));
}

TEST(TFloatTest, HoverShowsTheFrameAndTheActivePicture) {
    TFloat tool;
    QPixmap active(20, 20);
    active.fill(Qt::blue);
    QPixmap inactive(20, 20);
    inactive.fill(Qt::darkGray);
    tool.setBitmap(active);
    tool.setBitmapInactive(inactive);
    const QPoint pictureCentre(tool.width() / 2, 7 + 10);

    EXPECT_EQ(pixel(render(tool), pictureCentre.x(), pictureCentre.y()), QColor(Qt::darkGray));
    sendEnter(&tool);
    EXPECT_TRUE(tool.rand());
    const QImage hovered = render(tool);
    EXPECT_EQ(pixel(hovered, pictureCentre.x() + 2, pictureCentre.y() + 2), QColor(Qt::blue));
    EXPECT_EQ(pixel(hovered, tool.width() / 2, 0), QColor(Qt::black)); // the outer frame
    sendLeave(&tool);
    EXPECT_FALSE(tool.rand());
}

TEST(TFloatTest, WhiteInThePictureIsTransparent) {
    TFloat tool;
    QPixmap picture(20, 20);
    picture.fill(Qt::white);
    tool.setBitmap(picture);
    EXPECT_EQ(pixel(render(tool), tool.width() / 2, 12).alpha(), 0);
}

TEST(TFloatTest, ClicksOnlyWhileEnabled) {
    TFloat tool;
    QSignalSpy clicks(&tool, &TFloat::clicked);
    QTest::mouseClick(&tool, Qt::LeftButton);
    tool.setEnabled(false);
    QTest::mouseClick(&tool, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(TFloatTest, SitsOnItsPanel) {
    TTexturpanel strip;
    TFloat tool;
    tool.setTexturpanel(&strip);
    EXPECT_EQ(tool.parentWidget(), &strip);
}

namespace {

struct PropertyChange {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    std::function<void(QWidget*)> change;
};

template <typename W> PropertyChange change(const char* name, std::function<void(W*)> apply) {
    return {name, [](QWidget* parent) { return new W(parent); },
            [apply](QWidget* w) {
                apply(static_cast<W*>(w));
            }};
}

QPixmap filled(const QColor& colour) {
    QPixmap picture(8, 8);
    picture.fill(colour);
    return picture;
}

} // namespace

TEST(WidgetRepaint, EveryPropertyChangeRepaintsTheControl) {
    const PropertyChange changes[] = {
        change<TBool>("Status", [](TBool* w) { w->setStatus(true); }),
        change<TBool>("AktivFarbe", [](TBool* w) { w->setAktivFarbe(TBool::afBlau); }),
        change<TBool>("LeuchtGroesse", [](TBool* w) { w->setLeuchtGroesse(2); }),
        change<TBool>("GruppenId", [](TBool* w) { w->setGruppenId(3); }),
        change<TBool>("Funktion", [](TBool* w) { w->setFunktion(TBool::bfRadio); }),
        change<TSiebenSeg>("Wert", [](TSiebenSeg* w) { w->setWert(5); }),
        change<TSiebenSeg>("Stellen", [](TSiebenSeg* w) { w->setStellen(3); }),
        change<TSiebenSeg>("SkalFaktor", [](TSiebenSeg* w) { w->setSkalFaktor(0.7f); }),
        change<TSiebenSeg>("SkipNull", [](TSiebenSeg* w) { w->setSkipNull(false); }),
        change<TSiebenSeg>("ZifferFarbe",
                           [](TSiebenSeg* w) { w->setZifferFarbe(TSiebenSeg::zfRot); }),
        change<TLabel90>("Caption", [](TLabel90* w) { w->setCaption(QStringLiteral(" Titel")); }),
        change<TLabel90>("Font",
                         [](TLabel90* w) { w->setFont(QFont(QStringLiteral("Arial"), 12)); }),
        change<TLabel90>("FontColor", [](TLabel90* w) { w->setFontColor(Qt::white); }),
        change<TLabel90>("BgColor", [](TLabel90* w) { w->setBgColor(Qt::blue); }),
        change<TLabel90>("Style", [](TLabel90* w) { w->setStyle(TLabel90::Top); }),
        change<TLabel90>("Aniniation", [](TLabel90* w) { w->setAniniation(false); }),
        change<TTexturpanel>("Texturbild",
                             [](TTexturpanel* w) { w->setTexturbild(filled(Qt::red)); }),
        change<TTexturpanel>("Rand", [](TTexturpanel* w) { w->setRand(true); }),
        change<TTexturpanel>("Randdicke", [](TTexturpanel* w) { w->setRanddicke(3); }),
        change<TTexturpanel>("RandFarbe", [](TTexturpanel* w) { w->setRandFarbe(Qt::red); }),
        change<TTexturpanel>("Caption",
                             [](TTexturpanel* w) { w->setCaption(QStringLiteral("x")); }),
        change<TFloat>("Bitmap", [](TFloat* w) { w->setBitmap(filled(Qt::red)); }),
        change<TFloat>("BitmapInactive", [](TFloat* w) { w->setBitmapInactive(filled(Qt::red)); }),
        change<TFloat>("Caption1", [](TFloat* w) { w->setCaption1(QStringLiteral("Neues")); }),
        change<TFloat>("Caption2", [](TFloat* w) { w->setCaption2(QStringLiteral("Spiel")); }),
        change<TFloat>("Rand", [](TFloat* w) { w->setRand(!w->rand()); }),
        change<TFloat>("Enabled", [](TFloat* w) { w->setEnabled(false); }),
        change<TKoButton>("Caption", [](TKoButton* w) { w->setCaption(QStringLiteral("OK")); }),
        change<TKoButton>("Color", [](TKoButton* w) { w->setColor(Qt::green); }),
        change<TKoButton>("FontColor", [](TKoButton* w) { w->setFontColor(Qt::white); }),
        change<TKoButton>("Schatten", [](TKoButton* w) { w->setSchatten(true); }),
        change<TKoButton>("Default", [](TKoButton* w) { w->setDefault(true); }),
        change<TKoButton>("Cancel", [](TKoButton* w) { w->setCancel(true); }),
        change<TKoButton>("Enabled", [](TKoButton* w) { w->setEnabled(false); }),
        change<TKoCheckbox>("Checked", [](TKoCheckbox* w) { w->setChecked(true); }),
        change<TKoCheckbox>("Caption", [](TKoCheckbox* w) { w->setCaption(QStringLiteral("x")); }),
        change<TKoCheckbox>("FontColor", [](TKoCheckbox* w) { w->setFontColor(Qt::red); }),
        change<TKoCheckbox>("Enabled", [](TKoCheckbox* w) { w->setEnabled(false); }),
        change<TKoEdit>("Stil", [](TKoEdit* w) { w->setStil(TKoEdit::dsSelection); }),
        change<THyperLink>("URL",
                           [](THyperLink* w) { w->setUrl(QStringLiteral("https://x.example")); }),
    };
    for (const PropertyChange& c : changes) {
        QWidget window;
        window.resize(300, 200);
        QWidget* control = c.make(&window);
        control->resize(std::max(control->width(), 60), std::max(control->height(), 40));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        PaintCounter paints(control);
        QApplication::processEvents();
        const int before = paints.count();
        c.change(control);
        EXPECT_TRUE(paints.repaintedSince(before))
            << control->metaObject()->className() << "::" << c.name;
    }
}
