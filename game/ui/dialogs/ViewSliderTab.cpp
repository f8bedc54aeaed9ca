/*
 * Builds a row of vertical sliders from the store's slider table and reports each change of value
 * together with the engine value computed from it. Sliders and labels lie in arrays indexed by the
 * slider's enum value, which the lookups and the placing rely on. Positions are held only in the
 * sliders, and no layout is used: a resize places everything by hand.
 */
#include "game/ui/dialogs/ViewSliderTab.h"

#include "game/ui/dialogs/DialogKit.h"

#include <QLabel>
#include <QSlider>
#include <array>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kMargin = 8;
constexpr int kLabelHeight = 14;
// In the order of store::ViewSlider.
constexpr std::array<const char*, store::kViewSliderCount> kSliderObjectNames = {
    "cameraHeight", "distance", "verticalPosition", "lightAmount", "lightHeight", "lightIntensity",
    "diffuse",      "ambient",  "specular",         "emissive",    "power"};

} // namespace

ViewSliderTab::ViewSliderTab(QWidget* parent)
    : QWidget(parent) {
    for (const store::ViewSliderInfo& info : store::viewSliders()) {
        const auto index = static_cast<std::size_t>(info.slider);
        auto* slider = new QSlider(Qt::Vertical, this);
        slider->setRange(info.minimum, info.maximum);
        // Set before the connection below is made, so the starting position is not reported.
        slider->setValue(info.initialPosition);
        // Puts the minimum at the top; the next call turns keys and mouse wheel round to match.
        slider->setInvertedAppearance(true);
        slider->setInvertedControls(true);
        // A twentieth of the range, but at least 1: a range of 200 gives 10, while one of 10 would
        // give 0 by integer division.
        slider->setPageStep(std::max(1, (info.maximum - info.minimum) / 20));
        slider->setObjectName(QLatin1String(kSliderObjectNames[index]));
        slider->setToolTip(QString::fromUtf8(info.label));
        // `which` is captured by value because `info` ends with this pass of the loop.
        connect(slider, &QSlider::valueChanged, this, [this, which = info.slider](int value) {
            emit viewSliderChanged(which, value, store::viewEngineValue(which, value));
        });
        auto* label = new QLabel(QString::fromUtf8(info.label), this);
        label->setFont(arial(7));
        label->setAlignment(Qt::AlignCenter);
        sliders_[index] = slider;
        labels_[index] = label;
    }
}

QSlider* ViewSliderTab::slider(store::ViewSlider which) const {
    return sliders_[static_cast<std::size_t>(which)];
}

int ViewSliderTab::position(store::ViewSlider which) const {
    return slider(which)->value();
}

void ViewSliderTab::setPosition(store::ViewSlider which, int position) {
    // QSlider reports only real changes, so setting the present position again emits nothing.
    slider(which)->setValue(store::clampViewSliderPosition(which, position));
}

store::ViewSliderPositions ViewSliderTab::positions() const {
    store::ViewSliderPositions positions;
    for (const store::ViewSliderInfo& info : store::viewSliders())
        positions.setPosition(info.slider, position(info.slider));
    return positions;
}

void ViewSliderTab::setPositions(const store::ViewSliderPositions& positions) {
    for (const store::ViewSliderInfo& info : store::viewSliders())
        setPosition(info.slider, positions.position(info.slider));
}

void ViewSliderTab::resizeEvent(QResizeEvent*) {
    placeControls();
}

// Labels alternate between two rows, so a long label may reach over its neighbours' columns.
void ViewSliderTab::placeControls() {
    const int count = static_cast<int>(store::kViewSliderCount);
    // At a width of 500 the step is (500 - 16) / 11 = 44, and slider 2 is centred at 8 + 88 + 22 =
    // 118.
    const int step = (width() - 2 * kMargin) / count;
    // Leaves room for both margins, two label rows and a gap of 4: a height of 200 gives 152.
    const int sliderHeight = height() - 2 * kMargin - 2 * kLabelHeight - 4;
    for (int i = 0; i < count; ++i) {
        const int centre = kMargin + i * step + step / 2;
        QSlider* slider = sliders_[i];
        const int sliderWidth = slider->sizeHint().width();
        slider->setGeometry(centre - sliderWidth / 2, kMargin, sliderWidth, sliderHeight);
        // Labels in the same row are two steps apart, so this width leaves 4 pixels between them:
        // 84 of 88 at a step of 44.
        const int labelWidth = 2 * step - 4;
        const int labelTop = kMargin + sliderHeight + 2 + (i % 2) * kLabelHeight;
        labels_[i]->setGeometry(centre - labelWidth / 2, labelTop, labelWidth, kLabelHeight);
    }
}

} // namespace zorbel::ui::dialogs
