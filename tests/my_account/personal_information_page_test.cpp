// The personal information page, its name sheet and the account deletion.
#include <QAbstractButton>
#include <QLineEdit>

#include "core/port/route_names.h"
#include "core/widget/custom_button.h"
#include "core/widget/platform_dialog.h"
#include "features/auth/provider/auth_providers.h"
#include "features/my_account/ui/pages/personal_information_page.h"
#include "features/my_account/ui/widgets/personal_info_widgets.h"
#include "my_account/account_pages_fixture.h"

using namespace stocura;
using namespace stocura::account;
using namespace stocura::testing;

namespace {

// Fixture for the personal information page, opened by route name, together with its edit-name
// sheet.
class PersonalInformation : public AccountPages {
protected:
    // Opens the page through the named route, drains, and returns the top widget cast to the page
    // type, or null.
    PersonalInformationPage* open() {
        navigator->pushNamed(QString::fromLatin1(Routes::kPersonalInformation));
        drain();
        return qobject_cast<PersonalInformationPage*>(navigator->topWidget());
    }
    // Taps the name row's action button and looks for the sheet under the new top widget,
    // returning null if none was shown.
    EditNameSheet* openSheet(PersonalInformationPage* page) {
        click(page->nameTile()->actionButton());
        return navigator->topWidget()->findChild<EditNameSheet*>();
    }
    // Clears the field and types key by key. Each keystroke passes through the field's own
    // formatting, so the capitalised text checked later comes from the field itself.
    void typeName(EditNameSheet* sheet, const QString& text) {
        sheet->field()->clear();
        QTest::keyClicks(sheet->field(), text);
    }
    // Counts the requests to the profile update path, with any method.
    int profileUpdates() const {
        int n = 0;
        for (const auto& r : service.requests())
            if (r.path == "/api/profile/update") ++n;
        return n;
    }
};

// maskEmail keeps the first two UTF-16 code units of the part before the single @, replaces each
// remaining unit with one star, and leaves the domain as it is. For example, abcdefgh gives "ab"
// plus six stars. A local part of two units or fewer stays whole. Text with no @, or with more
// than one, comes back unchanged. The emoji is two code units, so it becomes two stars.
TEST(MaskEmail, Table) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"abcdefgh@example.com", "ab******@example.com"},
        {"abc@x.io", "ab*@x.io"},
        {"ab@x.io", "ab@x.io"},
        {"a@x.io", "a@x.io"},
        {"no-at-sign", "no-at-sign"},
        {"a@b@c", "a@b@c"},
        {QString::fromUtf8("မြန်မာ@x.io"), QString::fromUtf8("မြ****@x.io")},
        {QString::fromUtf8("ab😀@x.io"), QString::fromUtf8("ab**@x.io")},  // UTF-16 code units
    };
    for (const auto& [input, masked] : cases)
        EXPECT_EQ(PersonalInformationPage::maskEmail(input), masked) << input.toStdString();
}

// Before any reply the spinner shows and the message is hidden. A 503 carrying an envelope error
// on the first fetch hides the spinner and shows the server's message.
TEST_F(PersonalInformation, SpinnerThenTheErrorOfAFailedFirstFetch) {
    PersonalInformationPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("profileSpinner"))->isVisible());
    EXPECT_FALSE(page->messageLabel()->isVisible());
    service.enqueue("GET", "/api/profile", TestService::json(503, envelopeText("error", "Service paused")));
    // runTask drives the fetch to completion, so the page is checked only after the state has been
    // published.
    runTask(env.container().read(profileProvider)->fetchProfile());
    drain();
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("profileSpinner"))->isVisible());
    EXPECT_TRUE(page->messageLabel()->isVisible());
    EXPECT_EQ(page->messageLabel()->text(), "Service paused");
    screenshot(QStringLiteral("personal_information_error.png"));
}

TEST_F(PersonalInformation, ShowsNameAndMaskedAddress) {
    loadProfile();
    PersonalInformationPage* page = open();
    EXPECT_EQ(page->nameTile()->valueLabel()->text(), "Mya Thandar");
    EXPECT_EQ(page->emailTile()->valueLabel()->text(), "us***@example.com");
    EXPECT_EQ(page->emailTile()->actionButton(), nullptr);
    screenshot(QStringLiteral("personal_information_page.png"));
}

// A name that equals the current one after trimming closes the sheet with the usual success toast,
// and no update request is sent.
TEST_F(PersonalInformation, UnchangedNameClosesWithoutRequest) {
    loadProfile();
    PersonalInformationPage* page = open();
    EditNameSheet* sheet = openSheet(page);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->field()->text(), "Mya Thandar");
    screenshot(QStringLiteral("edit_name_sheet.png"));
    typeName(sheet, QStringLiteral("  Mya Thandar  "));
    click(sheet->saveButton());
    EXPECT_EQ(navigator->topWidget()->findChild<EditNameSheet*>(), nullptr);
    EXPECT_TRUE(toasts().contains("Name updated successfully"));
    EXPECT_EQ(profileUpdates(), 0);
}

// A blank name is stopped in the sheet with a toast. The profile holder's error stays empty, and
// the sheet is neither saving nor disabled.
TEST_F(PersonalInformation, BlankNameNeverReachesTheHolder) {
    loadProfile();
    PersonalInformationPage* page = open();
    EditNameSheet* sheet = openSheet(page);
    typeName(sheet, QStringLiteral("   "));
    click(sheet->saveButton());
    EXPECT_TRUE(toasts().contains("Please enter at least one name."));
    EXPECT_FALSE(env.container().read(profileProvider)->state().error);
    EXPECT_FALSE(sheet->saving());
    EXPECT_TRUE(sheet->saveButton()->hasOnPressed());
}

// Because the reply is held back, the saving state can be seen. While the request is pending, save
// and cancel have no handlers but close stays enabled. Once it is released, the refusal keeps the
// sheet open with the typed text, shows the server's message, and leaves the name row unchanged.
TEST_F(PersonalInformation, RefusedRenameKeepsTheSheetAndEnablesSave) {
    loadProfile();
    PersonalInformationPage* page = open();
    EditNameSheet* sheet = openSheet(page);
    // The gate holds the queued reply until release() is called.
    const auto gate = std::make_shared<ReplyGate>();
    service.enqueue("POST", "/api/profile/update",
                    TestService::json(200, envelopeText("error", "That name is taken")).heldBy(gate));
    typeName(sheet, QStringLiteral("new name"));
    EXPECT_EQ(sheet->field()->text(), "New Name");  // each word capitalised as typed
    click(sheet->saveButton());
    EXPECT_TRUE(sheet->saving());
    EXPECT_FALSE(sheet->saveButton()->hasOnPressed());
    EXPECT_FALSE(sheet->cancelButton()->hasOnPressed());
    EXPECT_TRUE(sheet->closeButton()->isEnabled());
    screenshot(QStringLiteral("edit_name_sheet_saving.png"));
    gate->release();
    ASSERT_TRUE(waitFor([&] { return !sheet->saving(); }));
    EXPECT_TRUE(sheet->saveButton()->hasOnPressed());
    EXPECT_EQ(sheet->field()->text(), "New Name");
    EXPECT_TRUE(toasts().contains("That name is taken"));
    EXPECT_EQ(page->nameTile()->valueLabel()->text(), "Mya Thandar");

    // A change the service takes closes the sheet and shows the new name;
    // Enter in the field saves as the button does.
    service.enqueue("POST", "/api/profile/update", TestService::json(200, envelopeText("success", "ok")));
    // Pressing Enter in the field saves just as the button does. An accepted change closes the
    // sheet and updates the name row.
    QTest::keyClick(sheet->field(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return navigator->topWidget()->findChild<EditNameSheet*>() == nullptr; }));
    EXPECT_EQ(page->nameTile()->valueLabel()->text(), "New Name");
    EXPECT_TRUE(toasts().contains("Name updated successfully"));
}

// The deletion dialog cannot be dismissed by tapping outside it. It names the address followed by
// "?" and puts focus on Cancel. The refused and failed cases then show their snack bar text and
// keep the page, the stored token and a working button. A final successful reply goes to
// LoginPage, clears the token and resets the profile state to its default.
TEST_F(PersonalInformation, DeletionAsksThenShowsARefusalAndKeepsTheUser) {
    loadProfile();
    storeToken(QStringLiteral("token-1"));
    PersonalInformationPage* page = open();
    click(page->deleteSection()->button());
    auto* dialog = qobject_cast<DialogRoute*>(navigator->topWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->barrierDismissible());
    EXPECT_TRUE(dialog->findChildren<QLabel*>().size() > 0);
    bool namesAddress = false;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().contains("user7@example.com?")) namesAddress = true;
    EXPECT_TRUE(namesAddress);
    EXPECT_EQ(QApplication::focusWidget(), dialog->actionButtons()[0]);
    screenshot(QStringLiteral("delete_account_dialog.png"));
    click(dialog->actionButtons()[0]);  // Cancel
    EXPECT_EQ(navigator->topWidget(), page);

    struct Case {
        const char* label;
        ScriptedReply reply;
        QString bar;
    };
    const std::vector<Case> cases = {
        {"refused", TestService::json(200, envelopeText("error", "Finish your audits first")),
         "Finish your audits first"},
        {"failed", TestService::text(500, ""), "Failed to delete account. Please try again."},
    };
    // Each case queues a single DELETE reply, confirms with the second action, and waits for auth
    // to stop loading before checking the results.
    for (const Case& c : cases) {
        service.enqueue("DELETE", "/api/profile", c.reply);
        click(page->deleteSection()->button());
        click(qobject_cast<DialogRoute*>(navigator->topWidget())->actionButtons()[1]);
        ASSERT_TRUE(waitFor([&] { return !env.container().read(authProvider)->state().isLoading; })) << c.label;
        EXPECT_EQ(snackBar(), c.bar) << c.label;
        EXPECT_EQ(navigator->topWidget(), page) << c.label;
        EXPECT_EQ(storedToken(), "token-1") << c.label;
        EXPECT_TRUE(page->deleteSection()->button()->hasOnPressed()) << c.label;
        // Letting the snack bar duration pass means the next case reads its own snack bar, not the
        // previous one.
        env.clock().advance(SnackBarHost::kDuration);
        drain();
    }
    screenshot(QStringLiteral("personal_information_delete_failed.png"));

    service.enqueue("DELETE", "/api/profile", TestService::json(200, envelopeText("success", "")));
    click(page->deleteSection()->button());
    click(qobject_cast<DialogRoute*>(navigator->topWidget())->actionButtons()[1]);
    ASSERT_TRUE(waitFor([&] { return navigator->topWidget()->property("pageName").toString() == "LoginPage"; }));
    EXPECT_FALSE(storedToken());
    EXPECT_TRUE(toasts().contains("Your account has been deleted successfully."));
    EXPECT_EQ(env.container().read(profileProvider)->state(), ProfileState{});
}

// While a deletion is pending, the delete button shows "Deleting account..." and has no handler.
// After the held refusal is released, it goes back to "Delete account".
TEST_F(PersonalInformation, DeletingLook) {
    loadProfile();
    PersonalInformationPage* page = open();
    const auto gate = std::make_shared<ReplyGate>();
    service.enqueue("DELETE", "/api/profile", TestService::json(200, envelopeText("error", "no")).heldBy(gate));
    // The deletion is started straight on the auth provider instead of through the dialog. The
    // task is kept and run only after the gate is released.
    auto deletion = env.container().read(authProvider)->deleteAccount();
    drain();
    EXPECT_EQ(page->deleteSection()->buttonText()->text(), "Deleting account...");
    EXPECT_FALSE(page->deleteSection()->button()->hasOnPressed());
    screenshot(QStringLiteral("personal_information_deleting.png"));
    gate->release();
    runTask(std::move(deletion));
    drain();
    EXPECT_EQ(page->deleteSection()->buttonText()->text(), "Delete account");
}

}  // namespace
