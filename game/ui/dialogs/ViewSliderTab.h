#pragma once

#include "game/store/ViewSliders.h"

#include <QWidget>
#include <array>

class QSlider;

namespace zorbel::ui::dialogs {

// The "3D-Ansicht" tab: eleven vertical sliders, each with its label beneath. The minimum stands
// at the top, so most values handed to the 3D engine grow as the knob moves up.
class ViewSliderTab : public QWidget {
    Q_OBJECT

public:
    explicit ViewSliderTab(QWidget* parent = nullptr);

    int position(store::ViewSlider slider) const;
    // Clamped into the slider's range.
    void setPosition(store::ViewSlider slider, int position);
    store::ViewSliderPositions positions() const;
    void setPositions(const store::ViewSliderPositions& positions);

    QSlider* slider(store::ViewSlider slider) const;

signals:
    // Every change of a position, by the user or by the program.
    void viewSliderChanged(store::ViewSlider slider, int position, double engineValue);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();

    std::array<QSlider*, store::kViewSliderCount> sliders_{};
    std::array<QWidget*, store::kViewSliderCount> labels_{};
};

} // namespace zorbel::ui::dialogs
