// Writes pictures of the confirmation sheet and the alert dialog into the
// build folder (screenshots/) for a reviewer to look at, and checks that
// what was drawn is the sheet and the dialog.
#include <QDir>
#include <QImage>
#include <QLabel>

#include "core/widget/platform_dialog.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/reusable_confirmation_sheet.h"
#include "support/test_paths.h"
#include "ui_fixture.h"

namespace stocura::testing {
namespace {

class Screenshots : public UiTest {
protected:
    QString folder() const {
        const QString build = qEnvironmentVariable("STOCURA_BUILD_DIR", paths::build());
        QDir dir(build);
        dir.mkpath(QStringLiteral("screenshots"));
        return dir.filePath(QStringLiteral("screenshots"));
    }

    QImage grabAndSave(const QString& name) {
        root->resize(390, 720);
        drain();
        QImage image = root->grab().toImage();
        EXPECT_TRUE(image.save(QDir(folder()).filePath(name)));
        return image;
    }
};

TEST_F(Screenshots, ConfirmationSheet) {
    ReusableConfirmationSheet* sheet = nullptr;
    showPlatformModalBottomSheet(nullptr,
                                 [&] {
                                     sheet = new ReusableConfirmationSheet(
                                         QStringLiteral("Session expired"),
                                         QStringLiteral("Unauthenticated. Please log in again. "
                                                        "ကျေးဇူးပြု၍ ထပ်မံကြိုးစားကြည့်ပါ"),
                                         QStringLiteral("OK"), true, [] {});
                                     return sheet;
                                 },
                                 {.backgroundColor = Qt::transparent, .isDismissible = false});
    const QImage image = grabAndSave(QStringLiteral("confirmation_sheet.png"));
    // The confirm button is drawn in the destructive red.
    const QPoint confirm = sheet->confirmButton()->mapTo(root.get(), QPoint(10, 20));
    EXPECT_EQ(image.pixelColor(confirm * image.devicePixelRatio()), QColor(0xFFBD0000));
    // The sheet's body is white all the way down (not only its rounded top).
    const QPoint body = sheet->mapTo(root.get(), QPoint(4, sheet->height() - 4));
    EXPECT_EQ(image.pixelColor(body * image.devicePixelRatio()), QColor(Qt::white));
    // The barrier dims the page above the sheet.
    EXPECT_LT(image.pixelColor(5, 5).lightness(), 200);
}

TEST_F(Screenshots, Dialog) {
    showPlatformDialog(nullptr, QStringLiteral("Remove items"),
                       QStringLiteral("Step 1 မှာ ပြသလိုတဲ့ column တွေကို ရွေးချယ်ပေးပါ။"),
                       {{QStringLiteral("Cancel"), {}, false}, {QStringLiteral("Remove"), [] {}, true}});
    auto* dialog = qobject_cast<DialogRoute*>(navigator->topWidget());
    ASSERT_NE(dialog, nullptr);
    const QImage image = grabAndSave(QStringLiteral("dialog.png"));
    const QPoint inside = dialog->panel()->mapTo(root.get(), QPoint(dialog->panel()->width() / 2, 4));
    EXPECT_EQ(image.pixelColor(inside * image.devicePixelRatio()), QColor(Qt::white));
}

}  // namespace
}  // namespace stocura::testing
