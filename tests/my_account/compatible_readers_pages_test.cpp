// The compatible-readers list and detail pages over the test service.
#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/port/route_names.h"
#include "core/widget/custom_button.h"
#include "features/my_account/ui/pages/compatible_reader_detail_page.h"
#include "features/my_account/ui/pages/compatible_readers_page.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/compatible_reader_detail_content.h"
#include "features/my_account/ui/widgets/compatible_readers_section.h"
#include "features/my_account/ui/widgets/elided_text.h"
#include "my_account/account_pages_fixture.h"

using namespace stocura;
using namespace stocura::account;
using namespace stocura::testing;

namespace {

// The first reader has a long name and a five-line description with CR LF breaks, so both get
// clipped. The second has a blank name, description, image and product address. The third mixes
// scripts in its name and has a product address without a scheme.
const std::string kReaders =
    R"([{"id": 1, "name": "VH-88 Handheld UHF RFID Reader with a long model name", "description": "Bluetooth LE handheld reader.\r\nRange up to 8 m.\r\nBattery 5000 mAh.\r\nIP54.\r\nFifth line", "image_url": "https://img.example.com/vh88.png", "detail_page_url": "https://example.com/vh88"},
        {"id": 2, "name": "  ", "description": "", "image_url": "", "detail_page_url": "   "},
        {"id": 3, "name": "ဖတ်စက် Desk", "description": "Fixed reader", "image_url": "https://img.example.com/broken.png", "detail_page_url": "www.example.com/desk"}])";

class ReaderPages : public AccountPages {
protected:
    std::shared_ptr<CompatibleReadersNotifier> holder() { return env.container().read(compatibleReadersProvider); }
    // Pushes the list route and runs pending events so the page gets built; the cast gives null if
    // the route built some other page.
    CompatibleReadersPage* openList() {
        navigator->pushNamed(QString::fromLatin1(Routes::kCompatibleReaders));
        drain();
        return qobject_cast<CompatibleReadersPage*>(navigator->topWidget());
    }
    // The reader is passed as the route argument, and the page shows it before its own fetch ends.
    CompatibleReaderDetailPage* openDetail(const CompatibleReader& reader) {
        navigator->pushNamed(QString::fromLatin1(Routes::kCompatibleReaderDetail), QVariant::fromValue(reader));
        drain();
        return qobject_cast<CompatibleReaderDetailPage*>(navigator->topWidget());
    }
};

TEST_F(ReaderPages, ListLoadsOnceAndShowsCards) {
    service.on("GET", "/api/rfid-readers", TestService::json(200, envelopeText("success", "ok", kReaders)));
    CompatibleReadersPage* page = openList();
    ASSERT_NE(page, nullptr);
    // Cards appear only after the list reply is parsed, so this also waits for the request.
    ASSERT_TRUE(waitFor([&] { return page->section()->view() == CompatibleReadersSection::View::cards; }));
    ASSERT_EQ(page->section()->cards().size(), 3);
    // Two of the three readers have a non-empty image address, so two image requests are expected.
    ASSERT_TRUE(waitFor([&] { return images->requested.size() >= 2; }));
    const auto* first = page->section()->cards()[0];
    // The name may fill at most two lines and the description four; the last line ends with an
    // ellipsis because the text has five.
    EXPECT_LE(first->nameText()->shownLines().size(), 2);
    EXPECT_LE(first->descriptionText()->shownLines().size(), 4);
    EXPECT_TRUE(first->descriptionText()->shownLines().last().endsWith(QStringLiteral("…")));
    screenshot(QStringLiteral("compatible_readers_page.png"));
    // Reopening after pop must reuse the holder's list, which the single request count confirms.
    navigator->pop();
    drain();
    openList();
    EXPECT_EQ(service.requestCount(), 1);
}

TEST_F(ReaderPages, InvalidReplyThenRetryShowsTheEmptyView) {
    // A JSON list where an envelope object is expected is an invalid reply, so the section turns
    // to its error view.
    service.enqueue("GET", "/api/rfid-readers", TestService::json(200, "[1, 2]"));
    CompatibleReadersPage* page = openList();
    ASSERT_TRUE(waitFor([&] { return page->section()->view() == CompatibleReadersSection::View::error; }));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("readersErrorText"))->text(), "Invalid server response.");
    screenshot(QStringLiteral("compatible_readers_error.png"));
    // The retry reply is held, so the view can be read after the click has cleared the error but
    // before any data arrives; with no readers it is already the empty view.
    const auto gate = std::make_shared<ReplyGate>();
    service.enqueue("GET", "/api/rfid-readers", TestService::json(200, envelopeText("success", "ok")).heldBy(gate));
    click(page->findChild<QPushButton*>(QStringLiteral("readersRetry")));
    EXPECT_EQ(page->section()->view(), CompatibleReadersSection::View::empty);
    gate->release();
    ASSERT_TRUE(waitFor([&] { return !holder()->state().isRefreshing; }));
    EXPECT_EQ(page->section()->view(), CompatibleReadersSection::View::empty);
    screenshot(QStringLiteral("compatible_readers_empty.png"));
}

TEST_F(ReaderPages, DetailShowsTheFetchedReaderAndItsButton) {
    service.enqueue("GET", "/api/rfid-readers", TestService::json(200, envelopeText("success", "ok", kReaders)));
    // The list is loaded first, so the detail opens on a reader that is present in the holder's
    // state.
    runTask(holder()->load());
    const auto gate = std::make_shared<ReplyGate>();
    service.enqueue("GET", "/api/rfid-readers/1",
                    TestService::envelope(R"({"id": 1, "name": "VH-88 Pro", "description": "Updated\r\nspecs",
                                              "image_url": "https://img.example.com/vh88.png",
                                              "detail_page_url": "https://example.com/vh88"})")
                        .heldBy(gate));
    CompatibleReaderDetailPage* page = openDetail(holder()->state().readers[0]);
    ASSERT_NE(page, nullptr);
    // While the gate holds the reply, the reader stays marked as loading and the progress bar
    // shows.
    ASSERT_TRUE(waitFor([&] { return holder()->state().loadingReaderId == 1; }));
    EXPECT_TRUE(page->progressBar()->isVisible());
    gate->release();
    ASSERT_TRUE(waitFor([&] { return page->shownReader().name == "VH-88 Pro"; }));
    EXPECT_EQ(page->frame()->titleLabel()->text(), "VH-88 Pro");
    EXPECT_FALSE(page->progressBar()->isVisible());
    EXPECT_EQ(page->content()->buttonText()->text(), "Open product page");
    // This reader has a product address, so the button is pressable and hands that address to the
    // test link opener.
    ASSERT_TRUE(page->content()->productButton()->hasOnPressed());
    screenshot(QStringLiteral("compatible_reader_detail.png"));
    click(page->content()->productButton());
    ASSERT_TRUE(waitFor([&] { return !env.linkOpener->opened.isEmpty(); }));
    EXPECT_EQ(env.linkOpener->opened.last().first.toString(), "https://example.com/vh88");
}

TEST_F(ReaderPages, BlankNameAndProductAddress) {
    service.enqueue("GET", "/api/rfid-readers", TestService::json(200, envelopeText("success", "ok", kReaders)));
    runTask(holder()->load());
    // Reader 2 has a blank name and blank addresses, and its detail fetch fails with a 404
    // envelope.
    service.enqueue("GET", "/api/rfid-readers/2", TestService::json(404, envelopeText("error", "Reader not found")));
    CompatibleReaderDetailPage* page = openDetail(holder()->state().readers[1]);
    ASSERT_TRUE(waitFor([&] { return !holder()->state().loadingReaderId; }));
    // The blank name falls back to a generic title, and the blank product address gives the button
    // other text and no action.
    EXPECT_EQ(page->frame()->titleLabel()->text(), "Reader details");
    EXPECT_EQ(page->content()->buttonText()->text(), "Product page unavailable");
    EXPECT_FALSE(page->content()->productButton()->hasOnPressed());
    // The message from the 404 envelope is shown as is in the error panel.
    EXPECT_TRUE(page->errorPanel()->isVisible());
    EXPECT_EQ(page->errorPanel()->text(), "Reader not found");
    EXPECT_EQ(page->content()->image()->look(), ReaderImage::Look::none);
    screenshot(QStringLiteral("compatible_reader_detail_blank.png"));
}

TEST_F(ReaderPages, DetailOfAnInvalidReplyAndWithoutArgument) {
    // This reader was never listed and its detail reply is plain text; after the failure the page
    // still shows the reader it was given.
    service.enqueue("GET", "/api/rfid-readers/3", TestService::text(200, "plain"));
    CompatibleReader reader;
    reader.id = 3;
    reader.name = QStringLiteral("Desk");
    CompatibleReaderDetailPage* page = openDetail(reader);
    ASSERT_TRUE(waitFor([&] { return page->errorPanel()->isVisible(); }));
    EXPECT_EQ(page->errorPanel()->text(), "Invalid server response.");
    EXPECT_EQ(page->shownReader(), reader);

    // Without an argument the route builds the splash page.
    EXPECT_EQ(generateRoute({QString::fromLatin1(Routes::kCompatibleReaderDetail), QVariant()}).pageName, "SplashPage");
}

}  // namespace
