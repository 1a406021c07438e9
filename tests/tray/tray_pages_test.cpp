// One pass through the two tray selection pages with clicks.
#include <QCheckBox>

#include "core/widget/custom_button.h"
#include "core/widget/platform_dialog.h"
#include "features/audit/provider/stock_list/select_item_notifier.h"
#include "home/page_fixture.h"

namespace stocura::testing {
namespace {

// The helpers look only inside the navigator's current page, so they see nothing of a dialog above
// it or the page beneath.
class TrayPages : public PageTest {
protected:
    QWidget* page() const { return navigator->currentPage(); }
    QWidget* in(const QString& name) const { return page()->findChild<QWidget*>(name); }
    // Returns the texts of the visible rows whose objectName starts with `prefix`, in findChildren
    // order. Each such row must hold a RowText0 label.
    QStringList rowTexts(const QString& prefix) const {
        QStringList out;
        for (QWidget* w : page()->findChildren<QWidget*>()) {
            if (!w->objectName().startsWith(prefix) || !w->isVisible()) continue;
            out.append(w->findChild<QLabel*>(QStringLiteral("RowText0"))->text());
        }
        return out;
    }
    // A row counts as ticked when the first check box found inside it is checked.
    bool ticked(const QString& row) const { return in(row)->findChild<QCheckBox*>()->isChecked(); }
    // Returns empty when the page has no such label, so the joined total below can still be
    // compared.
    QString label(const QString& name) const {
        auto* l = page()->findChild<QLabel*>(name);
        return l ? l->text() : QString();
    }
    // Null whenever the navigator's top widget is not a dialog route, which is how the test sees a
    // dialog close.
    DialogRoute* dialog() const { return qobject_cast<DialogRoute*>(navigator->topWidget()); }
};

TEST_F(TrayPages, SelectContinueReviewGoBackAndScan) {
    // The dashboard sits beneath, so Back, Cancel and Close have a page to return to.
    open(QStringLiteral("/dashboard"));
    navigator->pushNamed(QStringLiteral("/select-item"));
    drain();
    ASSERT_EQ(topPage(), QStringLiteral("SelectItemPage"));
    auto* cont = page()->findChild<CustomButton*>(QStringLiteral("ContinueButton"));
    // With nothing ticked, Continue is disabled and the select-all row has no count line.
    EXPECT_FALSE(cont->isEnabled());
    EXPECT_EQ(in(QStringLiteral("SelectAllRow"))->findChild<QLabel*>(QStringLiteral("RowText1")), nullptr);
    EXPECT_EQ(rowTexts(QStringLiteral("TrayRow")).size(), 7);

    click(in(QStringLiteral("TrayRow1")));
    click(in(QStringLiteral("TrayRow6")));
    EXPECT_TRUE(ticked(QStringLiteral("TrayRow1")));
    // Trays 1 and 6 are ticked, then the Foot chain chip filters the list to tray 6 alone.
    // Select-all reads ticked because every visible row is ticked, while its count still includes
    // tray 1.
    click(in(QStringLiteral("ChipFootchain")));
    EXPECT_EQ(rowTexts(QStringLiteral("TrayRow")), QStringList{QStringLiteral("Foot ချိန်း")});
    EXPECT_TRUE(ticked(QStringLiteral("SelectAllRow")));
    EXPECT_EQ(in(QStringLiteral("SelectAllRow"))->findChild<QLabel*>(QStringLiteral("RowText1"))->text(),
              QStringLiteral("2 trays selected"));
    // Looked up again instead of reusing `cont`, so the check applies to the button the page shows
    // after the changes.
    cont = page()->findChild<CustomButton*>(QStringLiteral("ContinueButton"));
    EXPECT_TRUE(cont->isEnabled());
    screenshot(QStringLiteral("tray_select"));

    click(cont);
    ASSERT_EQ(topPage(), QStringLiteral("ReadyToAuditPage"));
    EXPECT_EQ(rowTexts(QStringLiteral("AuditRow")), QStringList{QStringLiteral("Foot ချိန်း")});
    // Two trays at 10 each give 20; the number and its unit are separate labels.
    EXPECT_EQ(label(QStringLiteral("TotalExpected")) + label(QStringLiteral("TotalExpectedUnit")),
              QStringLiteral("20 total expected stocks"));
    click(in(QStringLiteral("ChipAll")));
    EXPECT_EQ(rowTexts(QStringLiteral("AuditRow")).size(), 2);
    screenshot(QStringLiteral("tray_ready_to_audit"));

    // Back keeps the selection and the category chosen here.
    click(in(QStringLiteral("BackActionButton")));
    ASSERT_EQ(topPage(), QStringLiteral("SelectItemPage"));
    EXPECT_TRUE(in(QStringLiteral("ChipAll"))->property("selected").toBool());
    EXPECT_TRUE(ticked(QStringLiteral("TrayRow1")));
    EXPECT_TRUE(ticked(QStringLiteral("TrayRow6")));
    EXPECT_FALSE(ticked(QStringLiteral("TrayRow2")));

    // Not connected: the dialog; "Connect Device" opens the device page.
    click(page()->findChild<CustomButton*>(QStringLiteral("ContinueButton")));
    // The link starts disconnected, so Scan opens the dialog instead of navigating.
    click(in(QStringLiteral("ScanButton")));
    ASSERT_NE(dialog(), nullptr);
    screenshot(QStringLiteral("tray_device_not_connected"));
    EXPECT_EQ(dialog()->actionButtons().at(1)->text(), QStringLiteral("Connect Device"));
    click(dialog()->actionButtons().at(1));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(topPage(), QStringLiteral("DevicePage"));
    // Pops the device page to return to ReadyToAuditPage for the OK case.
    navigator->pop();
    drain();

    // "OK" only closes it.
    click(in(QStringLiteral("ScanButton")));
    ASSERT_NE(dialog(), nullptr);
    click(dialog()->actionButtons().at(0));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(topPage(), QStringLiteral("ReadyToAuditPage"));

    // Connected: "/audit_scan" without an argument, which the table answers
    // with the splash page (which then goes on by itself).
    BleConnectionState connected;
    connected.connectionStatus = ConnectionStatus::connected;
    link->set(connected);
    // Cleared so that the first recorded push is the one Scan makes.
    pushed.names.clear();
    click(in(QStringLiteral("ScanButton")));
    EXPECT_EQ(pushed.names.value(0), QStringLiteral("SplashPage"));
}

TEST_F(TrayPages, CancelAndCloseLeaveSelectTray) {
    open(QStringLiteral("/dashboard"));
    // Each pass pushes a fresh select page, because the previous one has already been left.
    for (const char* control : {"CancelButton", "CloseButton"}) {
        navigator->pushNamed(QStringLiteral("/select-item"));
        drain();
        click(in(QString::fromLatin1(control)));
        EXPECT_EQ(topPage(), QStringLiteral("DashboardPage")) << control;
    }
}

}  // namespace
}  // namespace stocura::testing
