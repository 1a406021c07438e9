/*
 * Maps one setting's range onto whole slider positions, where each position is one step above the
 * minimum. Every position change sends moved, and also committed when the thumb is not held. A
 * release sends committed. setSettingValue moves the thumb while the quiet_ flag holds back both
 * signals.
 */
#include "features/more/ui/widgets/setting_slider.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

#include "core/widget/wheel_guard.h"

namespace stocura {

SettingSlider::SettingSlider(ReaderSetting setting, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), setting_(setting) {
    const ReaderSettingRange& r = rangeOf(setting_);
    // Positions run from 0 to (max-min)/step. For example, min 5, max 30 and step 5 give 0..5.
    // Integer division drops a partial last step.
    setRange(0, (r.max - r.min) / r.step);
    setSingleStep(1);
    setPageStep(1);
    setTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    passWheelUntilFocused(this);
    connect(this, &QSlider::valueChanged, this, [this] {
        if (quiet_) return;
        emit moved(settingValue());
        // While the thumb is dragged, only moved fires here, so the release handler sends the
        // single committed.
        if (!isSliderDown()) emit committed(settingValue());
    });
    connect(this, &QSlider::sliderReleased, this, [this] { emit committed(settingValue()); });
}

int SettingSlider::settingValue() const {
    const ReaderSettingRange& r = rangeOf(setting_);
    // The value is the minimum plus position times step, capped at max. With min 5 and step 5,
    // position 3 gives 20.
    return std::min(r.max, r.min + value() * r.step);
}

void SettingSlider::setSettingValue(int v) {
    const ReaderSettingRange& r = rangeOf(setting_);
    // The value is clamped, then rounded to the nearest step. With 17 in 5..30 step 5, (17-5)/5 =
    // 2.4 rounds to position 2, which reads back as 15.
    const int position = static_cast<int>(std::lround(double(std::clamp(v, r.min, r.max) - r.min) / r.step));
    // quiet_ makes the valueChanged handler return before it emits anything for this programmatic
    // move.
    quiet_ = true;
    setValue(position);
    quiet_ = false;
}

}  // namespace stocura
