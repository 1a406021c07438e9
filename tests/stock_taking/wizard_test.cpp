// The mapping wizard through the real widgets over the HTTPS test service.
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>

#include "core/widget/custom_button.h"
#include "core/widget/reusable_confirmation_sheet.h"
#include "features/audit/ui/pages/stock_list/stock_list_page.h"
#include "features/audit/ui/pages/stock_taking/assign_and_preview_wizard.h"
#include "features/audit/ui/widgets/stock_taking/assign_fields_step.h"
#include "features/audit/ui/widgets/stock_taking/attribute_rows.h"
#include "features/audit/ui/widgets/stock_taking/dropdown_field.h"
#include "features/audit/ui/widgets/stock_taking/stock_list_primary_action_button.h"
#include "features/audit/ui/widgets/stock_taking/stock_preview_step.h"
#include "stock_taking_ui_fixture.h"

namespace stocura::testing {
namespace {

using namespace stock_taking;
using K = QStringList;

// Builds the import response the wizard opens with. The body has "headers" as a string array and
// "sample_rows" parsed from the `rows` text. "stock_taking_id" is written only when `id` is set,
// so std::nullopt gives an import with no id, which IdZeroIsRefusedWithoutARequest depends on.
StockTakingData importOf(std::optional<int> id, const QStringList& headers, const char* rows) {
    json::Json body = json::Json::object();
    if (id) body["stock_taking_id"] = *id;
    json::Json h = json::Json::array();
    for (const QString& s : headers) h.push_back(s.toStdString());
    body["headers"] = h;
    body["sample_rows"] = json::parse(rows);
    return StockTakingData::fromJson(json::ObjectReader(body));
}

// The order of these seven columns matters: the dropdowns list "None" followed by them in this
// order, and the preview lists keep it.
const QStringList kHeaders{"EPC", "SKU", "Name", "Colour", "Size", "Price", "Brand"};
// A single sample row covering every header. "Size" is a JSON number while the other values are
// strings.
const char* kRows = R"([{"EPC": "E200001", "SKU": "SKU-1", "Name": "Runner", "Colour": "Blue", "Size": 42,
                         "Price": "59.90", "Brand": "Stride"}])";

// Each helper acts through the wizard's own widgets and then drains the event loop, so the
// assertions that follow see settled state.
class Wizard : public StockTakingUiTest {
protected:
    // Returns nullptr when the current page after the push is not the wizard, which is why the
    // first test asserts on it before going on.
    AssignAndPreviewWizard* open(const StockTakingData& data) {
        navigator->pushNamed(QStringLiteral("/assign-preview-wizard"), QVariant::fromValue(data));
        drain();
        return qobject_cast<AssignAndPreviewWizard*>(navigator->currentPage());
    }
    DropdownField* field(AssignAndPreviewWizard* w, const QString& key) { return w->assignStep()->field(key); }
    // Finds the column by its text rather than a fixed index, because a field's entries shrink as
    // other fields take columns. If the column is not offered, ASSERT_GE ends the test with the
    // column name.
    void choose(AssignAndPreviewWizard* w, const QString& key, const QString& column) {
        DropdownField* f = field(w, key);
        const int index = f->entries().indexOf(column);
        ASSERT_GE(index, 0) << column.toStdString();
        f->choose(index);
        drain();
    }
    bool nextEnabled(AssignAndPreviewWizard* w) { return w->nextButton()->isEnabled(); }
    QStringList names(AttributeList* list) { return list->names(); }
};

// The wizard has two steps, so step 0 shows the progress bar at 50. Next stays disabled until both
// the RFID and the stock code fields have a column.
TEST_F(Wizard, NextEnablesWithBothRequiredColumnsAndColumnsAreExclusive) {
    AssignAndPreviewWizard* w = open(importOf(12, kHeaders, kRows));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pageIndex(), 0);
    EXPECT_EQ(w->progressBar()->value(), 50);
    // With nothing chosen yet, the entries are "None" followed by all seven headers.
    EXPECT_EQ(field(w, MappingKeys::kRfid)->entries(), (K{"None"} + kHeaders));
    EXPECT_FALSE(nextEnabled(w));
    choose(w, MappingKeys::kRfid, "EPC");
    EXPECT_FALSE(nextEnabled(w));
    choose(w, MappingKeys::kStockCode, "SKU");
    EXPECT_TRUE(nextEnabled(w));
    // A column given to one field is offered to no other, and comes back with "None".
    EXPECT_FALSE(field(w, MappingKeys::kImage)->entries().contains("EPC"));
    // The field that owns a column still lists it, so its current choice stays selectable.
    EXPECT_TRUE(field(w, MappingKeys::kRfid)->entries().contains("EPC"));
    EXPECT_EQ(field(w, MappingKeys::kRfid)->currentEntry(), "EPC");
    // Setting the RFID field back to "None" frees "EPC" for the other fields and disables Next
    // again.
    choose(w, MappingKeys::kRfid, "None");
    EXPECT_FALSE(nextEnabled(w));
    EXPECT_TRUE(field(w, MappingKeys::kImage)->entries().contains("EPC"));
    choose(w, MappingKeys::kRfid, "EPC");
    screenshot(QStringLiteral("wizard_step1"));
}

// Covers the success path: the mapping is posted, the success dialog shows, and OK replaces the
// wizard with the stock list.
TEST_F(Wizard, ThePartsExampleSendsItsShowingColumnsAndOpensTheStockList) {
    // Every POST to the map endpoint for id 12 gets this success body.
    service.on("POST", "/api/stock-takings/12/map", TestService::json(200, R"({"response": {"status": "success"}})"));
    AssignAndPreviewWizard* w = open(importOf(12, kHeaders, kRows));
    choose(w, MappingKeys::kRfid, "EPC");
    choose(w, MappingKeys::kStockCode, "SKU");
    // The image field from a column back to none appends it to the visible list.
    choose(w, MappingKeys::kImage, "Price");
    choose(w, MappingKeys::kImage, "None");
    click(w->nextButton());
    EXPECT_EQ(w->pageIndex(), 1);
    EXPECT_EQ(w->progressBar()->value(), 100);
    // EPC and SKU are taken by the required fields. Without the image round trip the visible list
    // would be Name, Colour, Size, as in the next test. "Price" is the column appended by that
    // round trip, and "Brand" stays unselected.
    EXPECT_EQ(names(w->previewStep()->visibleList()), (K{"Name", "Colour", "Size", "Price"}));
    EXPECT_EQ(names(w->previewStep()->unselectedList()), (K{"Brand"}));
    EXPECT_FALSE(w->previewStep()->hint()->isVisible());
    screenshot(QStringLiteral("wizard_step2"));

    // Untick "Price" again, move "Size" first.
    w->previewStep()->visibleList()->rows().at(3)->checkBox()->click();
    drain();
    w->previewStep()->visibleList()->move(2, 0);
    drain();
    EXPECT_EQ(names(w->previewStep()->visibleList()), (K{"Size", "Name", "Colour"}));

    auto* create = w->findChild<StockListPrimaryActionButton*>();
    click(create->button());
    // The POST answers asynchronously, so this polls until the result dialog exists.
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    drain();
    // showing_columns is the visible list in its current order followed by the RFID and stock code
    // columns. Optional mappings that were left at "None" are sent as null.
    EXPECT_EQ(service.requests().back().jsonBody().dump(),
              R"({"rfid_code_column":"EPC","stock_code_column":"SKU","group_column":null,"location_column":null,)"
              R"("image_column":null,"sold_out_column":null,"showing_columns":["Size","Name","Colour","EPC","SKU"]})");
    EXPECT_TRUE(dialogText().contains(QStringLiteral("Mapping Complete")));
    // Only the start of the message is checked; the text after "Stock Taking: " is not.
    EXPECT_TRUE(dialogText().contains(QStringLiteral("Done.\nStock Taking: ")));
    // The loading overlay has to be gone by the time the dialog shows.
    EXPECT_EQ(loadingCount(), 0);
    pressDialogAction(QStringLiteral("OK"));
    drain();
    // OK replaces the wizard: the stack becomes BasePage then StockListPage, opened with id 12 and
    // false.
    EXPECT_EQ(ui->pageNames(), (K{"BasePage", "StockListPage"}));
    EXPECT_EQ(qobject_cast<stock_list::StockListPage*>(navigator->currentPage())->args(), (StockListArgs{12, false}));
}

// Step 2's lists are rebuilt each time step 1 is left, while step 1's choices persist.
TEST_F(Wizard, BackToStepOneStartsTheAttributeListsAfresh) {
    AssignAndPreviewWizard* w = open(importOf(12, kHeaders, kRows));
    choose(w, MappingKeys::kRfid, "EPC");
    choose(w, MappingKeys::kStockCode, "SKU");
    click(w->nextButton());
    // Moving index 0 to 3, the length of Name, Colour, Size, puts "Name" last: Colour, Size, Name.
    w->previewStep()->visibleList()->move(0, 3);
    drain();
    EXPECT_EQ(names(w->previewStep()->visibleList()), (K{"Colour", "Size", "Name"}));
    ui->key(Qt::Key_Escape);  // back on step 2: step 1
    drain();
    EXPECT_EQ(w->pageIndex(), 0);
    EXPECT_EQ(field(w, MappingKeys::kRfid)->currentEntry(), "EPC");
    click(w->nextButton());
    // Going back and forward again discards the earlier move, so the lists return to their default
    // order.
    EXPECT_EQ(names(w->previewStep()->visibleList()), (K{"Name", "Colour", "Size"}));
    // The "wizardBack" button does the same as Escape on step 2.
    click(w->findChild<QWidget*>(QStringLiteral("wizardBack")));
    EXPECT_EQ(w->pageIndex(), 0);

    // Back on step 1 asks first; "Exit" closes the wizard, the mapping stays.
    ui->key(Qt::Key_Escape);
    drain();
    // The exit sheet is pushed as its own route above the wizard.
    ASSERT_NE(findVisible(QStringLiteral("exitConfirmationSheet")), nullptr);
    EXPECT_EQ(ui->pageNames(), (K{"BasePage", "AssignAndPreviewWizard", "ModalBottomSheetRoute"}));
    auto* sheet = findVisible<ReusableConfirmationSheet>(QStringLiteral("exitConfirmationSheet"));
    click(sheet->confirmButton());
    drain();
    EXPECT_EQ(ui->pageNames(), (K{"BasePage"}));
    // The assignFieldsProvider state outlives the wizard page, so the RFID column is still "EPC"
    // after exit.
    EXPECT_EQ(env.container().read(assignFieldsProvider)->state().column(MappingKeys::kRfid), "EPC");
}

// With no stock_taking_id, pressing create shows a toast instead of posting, and the wizard stays
// open.
TEST_F(Wizard, IdZeroIsRefusedWithoutARequest) {
    AssignAndPreviewWizard* w = open(importOf(std::nullopt, kHeaders, kRows));
    choose(w, MappingKeys::kRfid, "EPC");
    choose(w, MappingKeys::kStockCode, "SKU");
    click(w->nextButton());
    click(w->findChild<StockListPrimaryActionButton*>()->button());
    EXPECT_TRUE(toastShown(QStringLiteral("Invalid stock_taking_id")));
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_EQ(ui->pageNames(), (K{"BasePage", "AssignAndPreviewWizard"}));
}

TEST_F(Wizard, ARefusalClosesTheWizardWithNewFiledUploadFailed) {
    struct Case {
        const char* label;
        ScriptedReply reply;
        const char* text;
    };
    // A 200 response with status "error" shows a generic text and ignores its message "No". A 422
    // response shows the server's message. A response whose "response" field is a string shows a
    // text containing "$.response".
    const std::vector<Case> cases{
        {"status error", TestService::json(200, R"({"response": {"status": "error", "message": "No"}})"),
         "An unexpected error occurred while mapping stock fields."},
        {"refused", TestService::json(422, R"({"response": {"status": "error", "message": "Unknown column EPC"}})"),
         "Unknown column EPC"},
        {"unreadable", TestService::json(200, R"({"response": "ok"})"), "$.response"},
    };
    // enqueue queues one reply per iteration. Each iteration opens a new wizard, because the
    // failure closed the previous one.
    for (const Case& c : cases) {
        service.enqueue("POST", "/api/stock-takings/12/map", c.reply);
        AssignAndPreviewWizard* w = open(importOf(12, kHeaders, kRows));
        choose(w, MappingKeys::kRfid, "EPC");
        choose(w, MappingKeys::kStockCode, "SKU");
        click(w->nextButton());
        click(w->findChild<StockListPrimaryActionButton*>()->button());
        ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; })) << c.label;
        drain();
        // On failure the wizard is removed from under the dialog.
        EXPECT_EQ(ui->pageNames(), (K{"BasePage", "DialogRoute"})) << c.label;
        EXPECT_TRUE(dialogText().contains(QStringLiteral("New Filed Upload Failed"))) << c.label;
        EXPECT_TRUE(dialogText().contains(QString::fromLatin1(c.text))) << c.label << " " << dialogText().toStdString();
        EXPECT_EQ(loadingCount(), 0);
        pressDialogAction(QStringLiteral("OK"));
        drain();
        // The choices stay for the next import.
        EXPECT_EQ(env.container().read(assignFieldsProvider)->state().column(MappingKeys::kStockCode), "SKU");
    }
}

// Headers without sample rows still reach step 2, which shows the "noPreviewItems" placeholder.
TEST_F(Wizard, NoSampleRowsAndNoHeaders) {
    AssignAndPreviewWizard* w = open(importOf(3, kHeaders, "[]"));
    choose(w, MappingKeys::kRfid, "EPC");
    choose(w, MappingKeys::kStockCode, "SKU");
    click(w->nextButton());
    EXPECT_NE(findVisible(QStringLiteral("noPreviewItems")), nullptr);
    // Popping the route directly skips the exit confirmation, so the next wizard opens on a clean
    // stack.
    navigator->pop();
    drain();
    // An import without headers offers only "None"; "Cancel" is the way out.
    w = open(importOf(4, {}, "[]"));
    // With only "None" offered, neither required field can be filled, so Next cannot enable.
    EXPECT_EQ(field(w, MappingKeys::kRfid)->entries(), (K{"None"}));
    EXPECT_FALSE(nextEnabled(w));
    // "wizardCancel" opens the same exit sheet that Escape does on step 1.
    click(w->findChild<QWidget*>(QStringLiteral("wizardCancel")));
    EXPECT_NE(findVisible(QStringLiteral("exitConfirmationSheet")), nullptr);
}

}  // namespace
}  // namespace stocura::testing
