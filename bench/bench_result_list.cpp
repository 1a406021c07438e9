// Measures the results page's "all" list as it grows page by page: the time
// to append one page of 200 cards with 200 and with 10,000 cards loaded
// (it should not depend on how many are loaded), the memory 10,000 cards
// take, painting one screen at the top, middle and end of them, and opening
// a card far down. Runs offscreen; prints the figures.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/widget/motion.h"
#include "features/audit/ui/widgets/results/expandable_stock_card.h"
#include "features/audit/ui/widgets/results/stock_card_list.h"

using namespace stocura;
using namespace stocura::results;

namespace {

constexpr int kPage = 200;

StockItem itemNumber(int i) {
    StockItem item;
    item.id = i + 1;
    item.coreData.code = QStringLiteral("SKU-%1").arg(i);
    item.coreData.rfid = QStringLiteral("E2806894000050%1").arg(i, 10, 10, QLatin1Char('0'));
    item.coreData.group = QStringLiteral("Group %1").arg(i % 7);
    item.coreData.location = QStringLiteral("Shelf %1").arg(i % 13);
    item.additionalData = json::Json::object({{"size", "M"}, {"weight", i % 40}});
    item.status = i % 3 == 0 ? QStringLiteral("missing") : QStringLiteral("matched");
    return item;
}

long residentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : -1;
}

// Runs what is queued, including the deletion of rows that left the view
// (an event loop's turn does that; processEvents alone does not).
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Milliseconds to show one more page (sync plus the layout and painting it
// causes); growing the item list itself is the holder's work, not timed.
double appendPage(StockCardList& list, QList<StockItem>& items) {
    const int from = static_cast<int>(items.size());
    for (int i = from; i < from + kPage; ++i) items.append(itemNumber(i));
    // Where the user is when the next page comes: at the end.
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    settle();
    QElapsedTimer timer;
    timer.start();
    list.sync(items);
    settle();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setAnimationsEnabled(false);
    const auto makeCard = [](const StockItem& item, bool expanded) {
        ExpandableStockCard::Options options;
        options.margin = 4;
        options.expanded = expanded;
        return new ExpandableStockCard(
            item, {}, [](bool) {}, options);
    };
    for (int loaded : {200, 10000}) {
        StockCardList list(makeCard);
        list.resize(400, 700);
        list.show();
        settle();
        QList<StockItem> items;
        const long before = residentKiB();
        while (items.size() < loaded) appendPage(list, items);
        const long after = residentKiB();
        // Open a card near the top: appending must keep it open.
        list.verticalScrollBar()->setValue(0);
        settle();
        list.cardAt(0)->tap();
        std::vector<double> times;
        QList<StockItem> grown = items;
        for (int run = 0; run < 5; ++run) {
            // Always from `loaded` cards: drop what the previous run added.
            if (run > 0) {
                grown = items;
                list.sync(items);  // not a continuation of the longer list: drawn afresh
                settle();
                list.verticalScrollBar()->setValue(0);
                settle();
                list.cardAt(0)->tap();
            }
            times.push_back(appendPage(list, grown));
        }
        std::printf("append %d cards with %5d loaded: median %.2f ms (runs:", kPage, loaded, median(times));
        for (double t : times) std::printf(" %.2f", t);
        std::printf(")\n");
        if (loaded != 10000) continue;
        std::printf("memory of %d cards: %.1f MiB resident (%.1f KiB per card); first card still open: %s\n", loaded,
                    (after - before) / 1024.0, double(after - before) / loaded, list.isCardExpanded(0) ? "yes" : "no");

        // One screen: scrolling there builds the rows in view; then painting.
        QScrollBar* bar = list.verticalScrollBar();
        for (const auto& [name, fraction] : {std::pair{"top", 0.0}, {"middle", 0.5}, {"end", 1.0}}) {
            std::vector<double> scrollTimes;
            std::vector<double> paintTimes;
            for (int run = 0; run < 5; ++run) {
                bar->setValue(run % 2 == 0 ? bar->maximum() / 3 : bar->maximum() / 4);  // somewhere else first
                settle();
                QElapsedTimer timer;
                timer.start();
                bar->setValue(static_cast<int>(bar->maximum() * fraction));
                scrollTimes.push_back(timer.nsecsElapsed() / 1e6);
                timer.restart();
                const QPixmap screen = list.grab();
                paintTimes.push_back(timer.nsecsElapsed() / 1e6);
            }
            std::printf("screen at the %-6s of %d cards: scroll %.2f ms + paint %.2f ms = %.2f ms (median)\n", name,
                        loaded, median(scrollTimes), median(paintTimes), median(scrollTimes) + median(paintTimes));
        }

        // Opening a card far down: bringing it into view, the tap, the new
        // layout and a painted screen.
        std::vector<double> openTimes;
        for (int run = 0; run < 5; ++run) {
            const int row = 9000 + run;
            bar->setValue(0);
            settle();
            QElapsedTimer timer;
            timer.start();
            list.showCard(row)->tap();
            settle();
            const QPixmap screen = list.grab();
            openTimes.push_back(timer.nsecsElapsed() / 1e6);
            if (!list.isCardExpanded(row)) std::printf("card %d did not open\n", row);
        }
        std::printf("open the card at row 9000 of %d: median %.2f ms\n", loaded, median(openTimes));
    }
    return 0;
}
