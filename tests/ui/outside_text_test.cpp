// Text from a service, a file or the user is shown as written in every view
// that shows it: markup stays text, entities are not decoded, no image is
// fetched, and a long code is shown whole or cut with an ellipsis. No text
// runs past the edge of its view: a word longer than a line is broken or
// ends in an ellipsis.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include <functional>

#include "core/widget/snack_bar_host.h"
#include "features/audit/ui/widgets/results/expandable_stock_card.h"
#include "features/audit/ui/widgets/results/unknown_rfids_sheet.h"
#include "features/audit/ui/widgets/results/unknown_rfid_row.h"
#include "features/audit/ui/widgets/scan/custom_app_bar.h"
#include "features/audit/ui/widgets/scan/scan_status_strip.h"
#include "features/audit/ui/widgets/stock_list/choice_chip.h"
#include "features/audit/ui/widgets/stock_list/key_value_widget.h"
#include "features/audit/ui/widgets/stock_list/location_list.h"
#include "features/audit/ui/widgets/stock_list/stock_management_card.h"
#include "features/audit/ui/widgets/stock_taking/attribute_rows.h"
#include "features/audit/ui/widgets/stock_taking/dropdown_field.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_list_item.h"
#include "features/auth/ui/widgets/labeled_text_field.h"
#include "features/device_page/ui/widgets/scanner_status_tile.h"
#include "features/my_account/ui/widgets/compatible_readers_section.h"
#include "features/my_account/ui/widgets/elided_text.h"
#include "features/my_account/ui/widgets/invitation_section.h"
#include "features/my_account/ui/widgets/profile_header_section.h"
#include "support/test_service/test_service.h"
#include "support/ui/layout_checks.h"
#include "ui_fixture.h"

namespace stocura::testing {
namespace {

// The one mark a cut text may carry: showsAs accepts a shown text only if it holds exactly one of
// these and the expected text holds none.
const QChar kEllipsis(0x2026);

// Returns the same 2000-character code on every call, which the test relies on when it compares an
// input with longCode() to skip the overflow check. The loop overshoots: it starts from 3
// characters, adds 10 at a time and stops at 2003, so left(2000) trims the last three digits.
QString longCode() {
    QString code = QStringLiteral("ST-");
    while (code.size() < 2000) code += QStringLiteral("0123456789");
    return code.left(2000);
}

// A name with a 60-letter word, wider than a narrow window's line.
QString nameWithLongWord() {
    // The word starts at 35 letters, two appends take it to 75, and left(60) keeps exactly 60. The
    // short words around it give a wrapping view spaces to break at, but the long word itself can
    // only be broken or elided.
    QString word = QStringLiteral("Wolfeschlegelsteinhausenbergerdorff");
    while (word.size() < 60) word += QStringLiteral("welchevoralternwaren");
    return QStringLiteral("Dana ") + word.left(60) + QStringLiteral(" Auditor");
}

// What a service or a file may send: markup, a picture that would be read
// from this machine, an entity, a code far wider than any window and a
// word longer than a line.
const QStringList& outsideTexts() {
    // Built once, as a function-local static, so every parameter instance walks the same five
    // inputs in the same order.
    static const QStringList texts{QStringLiteral("<b>X</b>"), QStringLiteral("<img src=\"file:///etc/hostname\">"),
                                   QStringLiteral("a &amp; b"), longCode(), nameWithLongWord()};
    return texts;
}

// A view parses text only in rich or Markdown format, or in AutoText when Qt::mightBeRichText
// guesses that it holds tags; plain text never counts. For example, a label in AutoText given
// "<b>X</b>" reads it as markup, while the same label in Qt::PlainText does not.
bool readsAsMarkup(Qt::TextFormat format, const QString& text) {
    return format == Qt::RichText || format == Qt::MarkdownText ||
           (format == Qt::AutoText && Qt::mightBeRichText(text));
}

// The text a reader sees, as Qt's text engine lays it out.
QString asShown(Qt::TextFormat format, const QString& text) {
    // Plain text is drawn as it is, so it comes back untouched. Markup goes through QTextDocument,
    // so tags and entities go as a reader would see them: "<b>X</b>" in rich text turns into "X",
    // which then fails showsAs against the raw input.
    if (!readsAsMarkup(format, text)) return text;
    QTextDocument doc;
    if (format == Qt::MarkdownText)
        doc.setMarkdown(text);
    else
        doc.setHtml(text);
    return doc.toPlainText();
}

// Every fragment of every block is checked for an image format, and plain text never holds one.
// The text is parsed as HTML even when the format is Markdown.
bool holdsImage(Qt::TextFormat format, const QString& text) {
    if (!readsAsMarkup(format, text)) return false;
    QTextDocument doc;
    doc.setHtml(text);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) return true;
    return false;
}

// A style-drawn button hides "&" and underlines the next letter.
QString withoutMnemonics(const QString& text) {
    // Drops each '&' that has a character after it and keeps that character, so "&&" becomes "&"
    // and "a &amp; b" becomes "a amp; b". A trailing '&' stays because no letter follows it. The
    // result is the drawn text, not the stored one.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// Every whitespace character goes, including those inside the input, so a view that wraps a line
// or adds breaks still compares equal.
QString withoutSpaces(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// `shown` is `expected` or `expected` cut with one ellipsis (at the end or
// in the middle); line breaks and spaces a wrapping view adds are ignored.
bool showsAs(const QString& shownText, const QString& expectedText) {
    // Both sides lose their whitespace first, so a name wrapped over two lines compares the same
    // as the name on one line.
    const QString shown = withoutSpaces(shownText);
    const QString expected = withoutSpaces(expectedText);
    if (shown == expected) return true;
    // A cut has exactly one ellipsis. An expected text that holds one itself could not tell a cut
    // from its own content, so such a text only matches exactly.
    if (shown.count(kEllipsis) != 1 || expected.contains(kEllipsis)) return false;
    const qsizetype at = shown.indexOf(kEllipsis);
    const QString left = shown.left(at);
    const QString right = shown.mid(at + 1);
    // The kept head must start the expected text, the kept tail must end it, and together they
    // must be shorter, so something was dropped. Example: expected "abcdef" and shown "ab…f" give
    // left "ab" and right "f"; 3 < 6, so true. Shown "abcdef…" gives 6 < 6, so false.
    return left.size() + right.size() < expected.size() && expected.startsWith(left) && expected.endsWith(right);
}

// The texts the visible widgets under `root` show.
QStringList shownTexts(const QWidget* root) {
    QStringList out;
    // findChildren searches all descendants. Each visible widget reports the text it draws, and
    // widgets of other kinds add nothing.
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            // Labels go through asShown, so a label that parses the input as markup reports the
            // parsed text, not the input.
            out << asShown(label->textFormat(), label->text());
        } else if (const auto* elided = qobject_cast<const account::ElidedText*>(w)) {
            // Lines are joined with nothing between them. showsAs ignores whitespace, so a long
            // word broken across lines reads as one word again.
            out << elided->shownLines().join(QString());
        } else if (const auto* row = qobject_cast<const results::UnknownRfidRow*>(w)) {
            out << row->shownText();  // painted as written
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            out << combo->currentText();
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) ||
                   qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w)) {
            // The four style-drawn kinds, and any subclass of them, hide mnemonics. Only other
            // QAbstractButton subclasses reach the next branch, so the order of these checks
            // matters.
            out << withoutMnemonics(static_cast<const QAbstractButton*>(w)->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            out << button->text();  // painted by the widget itself, as written
        } else if (const auto* rows = qobject_cast<const QAbstractItemView*>(w)) {
            const QAbstractItemModel* model = rows->model();
            // A view without a model adds nothing. Only column 0 of each row is read, in
            // DisplayRole.
            for (int r = 0; model && r < model->rowCount(); ++r)
                out << model->index(r, 0).data(Qt::DisplayRole).toString();
        }
    }
    return out;
}

// Texts under `root` that run past their view's edge: labels (see
// textsCutWithoutEllipsis) and the painted several-line texts.
QStringList textsRunningOver(const QWidget* root) {
    // Labels are covered by textsCutWithoutEllipsis. ElidedText paints its own lines, so each
    // visible one is measured here with its own font.
    QStringList out = textsCutWithoutEllipsis(root);
    for (const auto* text : root->findChildren<const account::ElidedText*>()) {
        if (!text->isVisible()) continue;
        const QFontMetrics fm(text->font());
        // A line counts as running over only if it is more than 1 px wider than the widget, which
        // leaves room for rounding. The message keeps at most 80 characters of the line.
        for (const QString& line : text->shownLines())
            if (fm.horizontalAdvance(line) > text->width() + 1)
                out << QStringLiteral("ElidedText line '%1' (needs %2 px, has %3 px)")
                           .arg(line.left(80))
                           .arg(fm.horizontalAdvance(line))
                           .arg(text->width());
    }
    return out;
}

// No label or tooltip under `root` reads `input` as markup or holds a picture.
void expectNothingReadAsMarkup(const QWidget* root, const QString& input) {
    // Only an input with '<' or '&' can change when parsed, so the raw-text checks below run only
    // then. The image check runs for every input.
    const bool hasMarkupSigns = input.contains(u'<') || input.contains(u'&');
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        // Labels are checked whether they are visible or not. A label that parses markup and still
        // contains the raw input has put the input in as markup.
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            EXPECT_FALSE(holdsImage(label->textFormat(), label->text())) << label->objectName().toStdString();
            if (hasMarkupSigns && readsAsMarkup(label->textFormat(), label->text())) {
                EXPECT_FALSE(label->text().contains(input)) << "label " << label->objectName().toStdString()
                                                            << " reads as markup: " << label->text().toStdString();
            }
        }
        // Tooltips are judged as Qt::AutoText. If one parses as markup, the raw input must be
        // absent and the parsed text must still contain the input, which holds when the input was
        // escaped before it went into the tooltip.
        const QString tip = w->toolTip();
        if (tip.isEmpty()) continue;
        EXPECT_FALSE(holdsImage(Qt::AutoText, tip)) << w->objectName().toStdString();
        if (hasMarkupSigns && readsAsMarkup(Qt::AutoText, tip)) {
            EXPECT_FALSE(tip.contains(input)) << "tooltip reads as markup: " << tip.toStdString();
            EXPECT_TRUE(asShown(Qt::AutoText, tip).contains(input))
                << "tooltip shows: " << asShown(Qt::AutoText, tip).toStdString();
        }
    }
}

// Every stock item gets id 1 and the JSON defaults to an empty object. Callers put the outside
// text in the code or the RFID.
stock_list::StockItem stockWith(const QString& code, const QString& rfid,
                                json::Json additional = json::Json::object()) {
    stock_list::StockItem stock;
    stock.id = 1;
    stock.coreData.code = code;
    stock.coreData.rfid = rfid;
    stock.additionalData = std::move(additional);
    return stock;
}

// Code and RFID are fixed, so the outside text reaches the card only as the group or inside the
// extra JSON.
results::StockItem resultWith(std::optional<QString> group, json::Json additional = json::Json::object()) {
    results::StockItem item;
    item.id = 1;
    item.coreData.code = QStringLiteral("C-1");
    item.coreData.rfid = QStringLiteral("R1");
    item.coreData.group = std::move(group);
    item.additionalData = std::move(additional);
    return item;
}

// Taps the card once before returning it, so the checks run on the opened card.
results::ExpandableStockCard* openResultCard(results::StockItem item) {
    auto* card = new results::ExpandableStockCard(std::move(item), {}, [](bool) {}, {});
    card->tap();
    return card;
}

// The sender's email is fixed here, and the sender view's template frames the name with it in
// brackets. Only the sender name and the organisation carry outside text.
account::AccountInvitation invitationFrom(const QString& sender, const QString& organisation) {
    account::AccountInvitation invitation;
    invitation.token = QStringLiteral("t1");
    invitation.organization.name = organisation;
    invitation.role.name = QStringLiteral("Auditor");
    invitation.invitedBy.name = sender;
    invitation.invitedBy.email = QStringLiteral("a@b.c");
    invitation.expiresAt = QStringLiteral("2030-01-01T00:00:00Z");
    return invitation;
}

// The code view passes std::nullopt as the file name, so there the code is the only outside text
// in the row.
stock_taking::StockTakingSummary stockTaking(const QString& code, std::optional<QString> fileName) {
    stock_taking::StockTakingSummary summary;
    summary.id = 3;
    summary.code = code;
    summary.originalFilename = std::move(fileName);
    summary.createdAt = QStringLiteral("2026-01-02T03:04:05Z");
    return summary;
}

class OutsideTextTest;

// One parameter of the suite: the builder puts the text into one view, and the test then looks for
// it on the stage or in the main window.
struct OutsideView {
    const char* name;
    // Builds the view with `text` in it: a widget to lay out on the stage, or
    // nullptr when the text went to the main window (a toast, a snack bar).
    std::function<QWidget*(OutsideTextTest&, const QString& text)> build;
    // How the view frames the text ("%1" alone: the text as it came).
    QString shown = QStringLiteral("%1");
    // Whether the view has its data (a view that loads it from the service).
    std::function<bool(QWidget* view)> ready = [](QWidget*) { return true; };
};

// Lets GoogleTest print a parameter by its name rather than as raw bytes in failure messages.
void PrintTo(const OutsideView& view, std::ostream* os) { *os << view.name; }

class OutsideTextTest : public UiTest, public ::testing::WithParamInterface<OutsideView> {
public:
    // The test service is installed into the environment's container before any builder runs. A
    // view that fetches from it, such as the unknown-codes sheet, then gets the routes the builder
    // registered.
    OutsideTextTest() { service.installInto(env.container()); }
    Navigator* nav() const { return navigator; }
    ToastOverlay* toasts() const { return overlay; }
    // Ends the bar or toast on screen, so the next one shows at once.
    void endShownNotices() { env.clock().advance(Millis{60000}); }

    // Builders register canned answers on it with on(). Each test instance has its own.
    TestService service;
};

TEST_P(OutsideTextTest, ShowsTheTextAsWritten) {
    for (const QString& input : outsideTexts()) {
        SCOPED_TRACE(input.left(60).toStdString());
        // A new stage for each input. It is destroyed at the end of each pass and takes with it
        // the view the layout reparented into it.
        QWidget stage;
        auto* layout = new QVBoxLayout(&stage);
        // A builder returns nullptr when the text went to the main window. The stage then holds
        // only the stretch, and the text must be found under root.
        QWidget* view = GetParam().build(*this, input);
        if (view) layout->addWidget(view);
        layout->addStretch();
        // A window keeps its width: a view wider than it is cut, not shown whole.
        stage.setFixedWidth(400);
        stage.resize(400, 800);
        stage.show();
        drain();
        // Waits up to 10 s of real time, handling events in 5 ms slices, for a view that loads its
        // data. The assertion ends this test if the view never gets ready.
        QElapsedTimer waited;
        waited.start();
        while (!GetParam().ready(view) && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_TRUE(GetParam().ready(view));
        // A second drain lets the data that just arrived be laid out before anything is read.
        drain();

        // For the scan error line, the template "Error: %1" with input "<b>X</b>" gives "Error:
        // <b>X</b>", which a view must show as it stands.
        const QString expected = GetParam().shown.arg(input);
        // The main window is searched too, because toasts and snack bars are drawn there and not
        // on the stage.
        QStringList seen = shownTexts(&stage) + shownTexts(root.get());
        const bool found =
            std::any_of(seen.begin(), seen.end(), [&](const QString& s) { return showsAs(s, expected); });
        // Only the first 80 characters of each text go into the failure message, so the
        // 2000-character code does not flood it.
        QStringList shortened;
        for (const QString& s : seen) shortened << s.left(80);
        EXPECT_TRUE(found) << "no view shows it; shown: " << shortened.join(QStringLiteral(" | ")).toStdString();
        // Markup is checked under the stage and the main window alike, hidden widgets included.
        expectNothingReadAsMarkup(&stage, input);
        expectNothingReadAsMarkup(root.get(), input);
        // (The 2000-character code, broken, is taller than the stage.)
        if (input != longCode()) {
            // Only the stage is checked for text running over its edge; notices in the main window
            // are not.
            EXPECT_EQ(textsRunningOver(&stage), QStringList());
        }
        // And it paints: a very long text is drawn without trouble.
        EXPECT_FALSE(stage.grab().isNull());
    }
}

// Each entry puts the text in one place of one view. A third element sets how the view frames the
// text, e.g. "%1:" for a field name followed by a colon. Only the unknown-codes entry adds a
// readiness check.
const OutsideView kViews[] = {
    {"stock_card_code",
     [](auto&, const QString& t) { return new stock_list::StockManagementCard(stockWith(t, "R1"), {}, {}, 5); }},
    {"stock_card_rfid",
     [](auto&, const QString& t) { return new stock_list::StockManagementCard(stockWith("C1", t), {}, {}, 5); }},
    {"stock_card_field_name",
     [](auto&, const QString& t) {
         StockHeader header;
         header.key = QStringLiteral("size");
         header.name = t;
         // The extra data has a value under "size", the same key as the header, so the card shows
         // a row named by the outside text.
         return new stock_list::StockManagementCard(stockWith("C1", "R1", json::Json{{"size", "L"}}), {header}, {}, 5,
                                                    {}, false, true);
     },
     QStringLiteral("%1:")},
    {"key_value_label", [](auto&, const QString& t) { return new stock_list::KeyValueWidget(t, json::Json("v")); },
     QStringLiteral("%1:")},
    {"key_value_value",
     [](auto&, const QString& t) {
         return new stock_list::KeyValueWidget(QStringLiteral("Brand"), json::Json(t.toStdString()));
     }},
    {"wizard_column_choice",
     [](auto&, const QString& t) {
         auto* field = new stock_taking::DropdownField(QStringLiteral("Stock code"),
                                                       QStringLiteral("assets/svgs/expand_more.svg"), {});
         // The text is the only choice and also the selected one, so the combo box's current text
         // is the outside text.
         field->setChoices({t}, t);
         return field;
     }},
    {"wizard_attribute_row",
     [](auto&, const QString& t) {
         auto* list = new stock_taking::AttributeList(true, {});
         list->setNames({t});
         return list;
     }},
    {"stock_taking_row_file_name",
     [](auto&, const QString& t) { return new stock_taking::StockTakingListItem(stockTaking("ST-1", t), false); }},
    {"stock_taking_row_code",
     [](auto&, const QString& t) {
         return new stock_taking::StockTakingListItem(stockTaking(t, std::nullopt), false);
     }},
    {"location_list",
     [](auto&, const QString& t) {
         stock_list::StockLocation location;
         location.id = 1;
         location.name = t;
         // The two callbacks return false for every id and ignore taps.
         return new stock_list::LocationList(
             {location}, [](int) { return false; }, [](int) {});
     }},
    {"group_chip", [](auto&, const QString& t) { return new stock_list::ChoiceChip(t); }},
    {"profile_name",
     [](auto&, const QString& t) {
         auto* header = new account::ProfileHeaderSection([]() -> QCoro::Task<> { co_return; });
         // A loaded state with a user whose name is the outside text; setProfile then fills the
         // header.
         ProfileState state;
         state.isLoading = false;
         state.user = account::UserProfile{};
         state.user->name = t;
         state.user->email = QStringLiteral("a@b.c");
         header->setProfile(state);
         return header;
     }},
    {"invitation_sender",
     [](auto&, const QString& t) {
         return new account::InvitationTile(invitationFrom(t, QStringLiteral("Org")), false, [] {});
     },
     QStringLiteral("%1 (a@b.c)")},
    {"invitation_organisation",
     [](auto&, const QString& t) {
         return new account::InvitationTile(invitationFrom(QStringLiteral("Ann"), t), false, [] {});
     }},
    {"reader_catalogue_name",
     [](auto&, const QString& t) {
         CompatibleReader reader;
         reader.id = 1;
         reader.name = t;
         reader.description = QStringLiteral("Handheld");
         return new account::CompatibleReaderCard(reader);
     }},
    {"reader_catalogue_description",
     [](auto&, const QString& t) {
         CompatibleReader reader;
         reader.id = 1;
         reader.name = QStringLiteral("R-1");
         reader.description = t;
         return new account::CompatibleReaderCard(reader);
     }},
    {"connected_reader_name",
     [](auto&, const QString& t) {
         return new ScannerStatusTile(true, BleDevice{QStringLiteral("id-1"), t, {}}, [] {});
     }},
    {"scan_title", [](auto&, const QString& t) { return new CustomAppBar(t, QStringLiteral("Front"), [] {}); }},
    {"scan_error_line",
     [](auto&, const QString& t) {
         auto* strip = new ScanStatusStrip(new QWidget(), QStringLiteral("Tags"));
         strip->setError(QStringLiteral("Error: ") + t);
         return strip;
     },
     QStringLiteral("Error: %1")},
    {"field_error_line",
     [](auto&, const QString& t) {
         auto* field = new LabeledTextField(QStringLiteral("email"), QStringLiteral("Email"), false);
         // The rule returns the outside text as the error for any value, and validate() runs it at
         // once, so the field shows the error line without any typing.
         field->setRule([t](const QString&) { return std::optional<QString>(t); });
         field->validate();
         return field;
     }},
    {"toast_error_line",
     [](OutsideTextTest& test, const QString& t) -> QWidget* {
         test.endShownNotices();
         // The toast lives in the main window's overlay and the builder returns nullptr, so the
         // text is looked for under root only.
         test.toasts()->showToast(QStringLiteral("Error: ") + t, Millis{5000});
         return nullptr;
     },
     QStringLiteral("Error: %1")},
    {"snack_bar",
     [](OutsideTextTest& test, const QString& t) -> QWidget* {
         test.endShownNotices();
         // The snack bar goes to the host found for the navigator, in the main window, and the
         // builder returns nullptr as the toast's does.
         SnackBarHost::of(test.nav())->showSnackBar(t, Qt::darkRed);
         return nullptr;
     }},
    {"result_card_group", [](auto&, const QString& t) { return openResultCard(resultWith(t)); }},
    {"result_card_field_value",
     [](auto&, const QString& t) {
         // The outside text is a value in the extra JSON under "note", with no group set.
         return openResultCard(resultWith(std::nullopt, json::Json{{"note", t.toStdString()}}));
     }},
    {"unknown_codes",
     [](OutsideTextTest& test, const QString& t) -> QWidget* {
         // The answer is a JSON array that holds the one code. TestService::envelope wraps it, and
         // it is registered for scan 5, the same id the sheet is built with. The readiness check
         // casts the view to the sheet, which holds because this builder always returns one.
         const std::string codes = json::Json::array({t.toStdString()}).dump();
         test.service.on("GET", QStringLiteral("/api/scans/5/unknown-rfids"), TestService::envelope(codes));
         return new results::UnknownRfidsSheet(QStringLiteral("Unknown items"), 5);
     },
     QStringLiteral("%1"), [](QWidget* view) { return !static_cast<results::UnknownRfidsSheet*>(view)->isLoading(); }},
};

// Test names come from each entry's name, so each must be a valid GoogleTest name of letters,
// digits and underscores, and no two may repeat.
INSTANTIATE_TEST_SUITE_P(Views, OutsideTextTest, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stocura::testing
