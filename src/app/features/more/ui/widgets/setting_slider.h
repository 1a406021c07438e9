#pragma once

#include <QSlider>

#include "features/more/data/models/reader_setting_ranges.h"

namespace stocura {

// A slider over one setting's range and step (from the one table of
// ranges). Every new position reports `moved`; a release of the thumb, or a
// change not made by dragging (keyboard, a click on the groove, the wheel),
// reports `committed` once. The wheel moves it only once focused: before,
// it scrolls the page.
class SettingSlider : public QSlider {
    Q_OBJECT
public:
    explicit SettingSlider(ReaderSetting setting, QWidget* parent = nullptr);

    ReaderSetting setting() const { return setting_; }
    int settingValue() const;
    // Moves the thumb to the position nearest `value`, reporting nothing.
    void setSettingValue(int value);

signals:
    void moved(int value);
    void committed(int value);

private:
    ReaderSetting setting_;
    bool quiet_ = false;
};

}  // namespace stocura
