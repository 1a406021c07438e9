// The wheel over a value control on a scrolling page: it scrolls the page
// until the user has clicked or tabbed into the control, and only then
// turns the value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include "features/audit/ui/widgets/stock_taking/dropdown_field.h"
#include "features/more/ui/widgets/setting_slider.h"
#include "support/app_test_environment.h"
#include "support/ui/wheel.h"

namespace stocura::testing {
namespace {

// The control a case puts on the form: what the pointer rests on, and its value.
struct Control {
    QWidget* underPointer;
    std::function<int()> value;
};

struct WheelCase {
    const char* name;
    // Adds the control to the form; each change it reports counts in `reports`.
    std::function<Control(QVBoxLayout* form, int* reports)> make;
};

const WheelCase kCases[] = {
    {"column dropdown",
     [](QVBoxLayout* form, int* reports) {
         auto* field = new stock_taking::DropdownField(QStringLiteral("Stock code or Bar code"),
                                                       QStringLiteral("assets/svgs/barcode.svg"),
                                                       [reports](std::optional<QString>) { ++*reports; });
         field->setChoices({QStringLiteral("RFID code"), QStringLiteral("Stock code"), QStringLiteral("Image URL")},
                           QStringLiteral("Stock code"));
         form->addWidget(field);
         QComboBox* combo = field->comboBox();
         return Control{combo, [combo] { return combo->currentIndex(); }};
     }},
    {"setting slider",
     [](QVBoxLayout* form, int* reports) {
         auto* slider = new SettingSlider(ReaderSetting::rfidPower);
         slider->setSettingValue(20);
         QObject::connect(slider, &SettingSlider::moved, [reports] { ++*reports; });
         QObject::connect(slider, &SettingSlider::committed, [reports] { ++*reports; });
         form->addWidget(slider);
         return Control{slider, [slider] { return slider->settingValue(); }};
     }},
};

TEST(WheelOverValueControl, ScrollsThePageUntilFocusedThenTurnsTheValue) {
    AppTestEnvironment env;
    for (const WheelCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A form taller than its scroll area; focus starts in a text field above the control.
        QScrollArea page;
        page.setWidgetResizable(true);
        auto* form = new QWidget();
        auto* column = new QVBoxLayout(form);
        auto* textField = new QLineEdit();
        column->addWidget(textField);
        column->addSpacing(150);
        int reports = 0;
        const Control control = c.make(column, &reports);
        column->addSpacing(2000);
        page.setWidget(form);
        page.resize(300, 300);
        page.show();
        QApplication::setActiveWindow(&page);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        textField->setFocus(Qt::MouseFocusReason);
        QScrollBar* scroll = page.verticalScrollBar();
        ASSERT_EQ(scroll->value(), 0);
        const int value = control.value();

        turnWheelOver(control.underPointer, -120);
        EXPECT_GT(scroll->value(), 0);
        EXPECT_EQ(control.value(), value);
        EXPECT_EQ(reports, 0);
        EXPECT_TRUE(textField->hasFocus());

        control.underPointer->setFocus(Qt::TabFocusReason);
        const int scrolled = scroll->value();
        turnWheelOver(control.underPointer, -120);
        EXPECT_NE(control.value(), value);
        EXPECT_GT(reports, 0);
        EXPECT_EQ(scroll->value(), scrolled);
    }
}

}  // namespace
}  // namespace stocura::testing
