/*
 * Turns a transparency percentage into an opacity on the owner's top-level window, which is looked
 * up again on each call, so nothing happens when the parent is null or not a widget.
 */
#include "widgets/TTransparentWnd.h"

#include <QWidget>
#include <algorithm>

namespace widgets {

namespace {

int clampPercent(int percent) {
    return std::clamp(percent, 0, 100);
}

} // namespace

TTransparentWnd::TTransparentWnd(QWidget* owner)
    : QObject(owner) {}

QWidget* TTransparentWnd::window() const {
    auto* owner = qobject_cast<QWidget*>(parent());
    return owner ? owner->window() : nullptr;
}

void TTransparentWnd::setPercent(int percent) {
    percent_ = clampPercent(percent);
    apply(percent_);
}

int TTransparentWnd::alphaFor(int percent) {
    // Integer division truncates: 50 gives 50 * 255 / 100 = 127, while 150 is clamped to 100 first
    // and gives 0.
    return (100 - clampPercent(percent)) * 255 / 100;
}

void TTransparentWnd::apply(int percent) {
    if (autoOpaque_ && percent == 0) {
        clear();
        return;
    }
    if (QWidget* target = window())
        target->setWindowOpacity(alphaFor(percent) / 255.0);
}

void TTransparentWnd::clear() {
    if (QWidget* target = window())
        target->setWindowOpacity(1.0);
}

} // namespace widgets
