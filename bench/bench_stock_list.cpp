// The stock list with 10,000 stocks loaded 50 a page: appending a page at
// 1,000 and at 10,000 rows (holder and model), one screen painted offscreen
// at the top, middle and end, opening a card at row 9,000, and the memory
// of 10,000 rows. Fixture pages come from a repository double that answers
// at once; thumbnails come from a loader that makes a picture in memory.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>

#include <unistd.h>
#include <fstream>

#include "core/service/asset_bundle.h"
#include "core/widget/network_image.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "core/widget/lazy_rows_view.h"
#include "features/audit/ui/widgets/stock_list/stock_card.h"
#include "features/audit/ui/widgets/stock_list/stock_management_card.h"
#include "features/audit/ui/widgets/stock_list/stock_rows_model.h"
#include "log/log.h"
#include "state/provider.h"

using namespace stocura;
using namespace stocura::stock_list;

namespace {

// Fixture page size: page n holds ids (n-1)*50+1 to n*50, so page 3 is ids 101 to 150.
constexpr int kPage = 50;

StockItem row(int id) {
    StockItem s;
    s.id = id;
    s.coreData.code = QStringLiteral("STK-%1").arg(id);
    s.coreData.rfid = QStringLiteral("E2806894000050%1").arg(id, 10, 10, QLatin1Char('0'));
    s.coreData.group = QStringLiteral("Group %1").arg(id % 12);
    s.coreData.location = QStringLiteral("Shelf %1").arg(id % 40);
    s.coreData.image = QStringLiteral("https://img.example/%1.jpg").arg(id);
    s.additionalData = json::Json{{"brand", "Brand " + std::to_string(id % 7)}, {"qty", id % 90}, {"Sold Out", "no"}};
    return s;
}

std::vector<StockItem> page(int number) {
    std::vector<StockItem> out;
    out.reserve(kPage);
    for (int i = 0; i < kPage; ++i) out.push_back(row((number - 1) * kPage + i + 1));
    return out;
}

// Answers every page at once.
class InstantRepository : public StockRepository {
public:
    // Ignores every argument but the page number, and always claims a next page, so loadNext never
    // runs out of pages.
    QCoro::Task<StocksResponse> fetchStocks(int, int pageNumber, std::optional<QString>,
                                            std::optional<std::vector<int>>, std::optional<std::vector<int>>) override {
        StocksResponse r;
        r.response.status = QStringLiteral("success");
        r.meta.hasNextPage = true;
        r.data.stocks = page(pageNumber);
        co_return r;
    }
};

class MemoryImageLoader : public ImageLoader {
public:
    QCoro::Task<QImage> load(QUrl, QSize size) override {
        // An invalid requested size falls back to a 144x144 picture.
        QImage image(size.isValid() ? size : QSize(144, 144), QImage::Format_RGB32);
        image.fill(QColor(0xFF8AB4F8));
        co_return image;
    }
};

struct Env {
    Env() {
        container.overrideWithValue<StockRepository>(stockRepositoryProvider, std::make_shared<InstantRepository>());
        container.overrideWithValue<ImageLoader>(imageLoaderProvider, std::make_shared<MemoryImageLoader>());
        container.overrideWithValue(assetBundleProvider,
                                    std::make_shared<AssetBundle>(QStringLiteral(STOCURA_SOURCE_ASSETS)));
    }
    ProviderContainer container;
    // Declared after the container, so it is built after it and destroyed before it.
    ScopedProviderContainer scope{container};
};

// A holder loaded to `rows` rows.
std::shared_ptr<StockListNotifier> loadedHolder(Env& env, int rows) {
    // Reading the provider starts the first page; processEvents lets it arrive. Loading then
    // continues 50 rows at a time until at least `rows` are held, so 1,000 rows take 20 pages.
    auto holder = env.container.read(stockListProvider(1));
    QCoreApplication::processEvents();
    while (static_cast<int>(holder->state().items.size()) < rows) {
        holder->loadNext();
        QCoreApplication::processEvents();
    }
    return holder;
}

// Holder and model: one more page published and inserted.
void BM_AppendPage(benchmark::State& state) {
    Env env;
    const int rows = static_cast<int>(state.range(0));
    auto holder = loadedHolder(env, rows);
    StockRowsModel model;
    // Seeded with the current rows before subscribing, so the listener only has to follow later
    // pages.
    model.setRows(holder->state().items, holder->state().headers);
    auto sub = holder->listen(
        [&](const StockListState&, const StockListState& next) { model.setRows(next.items, next.headers); });
    for (auto _ : state) {
        // The page answers at once: this is the holder's append, its
        // publication and the model's insertion (20 rounds add 1,000 rows).
        holder->loadNext();
    }
    // With 20 iterations of 50 rows each, a start of 1,000 ends at 2,000.
    state.counters["rows_at_end"] = static_cast<double>(holder->state().items.size());
}

struct Screen {
    explicit Screen(Env& env, int rows) : holder(loadedHolder(env, rows)) {
        model.setRows(holder->state().items, holder->state().headers);
        // The view builds cards only for rows it needs, through the builder below, and identifies
        // rows through the model's key.
        view = new LazyRowsView(
            &model,
            [this](int r) {
                auto* card = new StockCard(model.stockAt(r), model.headers(), 1);
                // A card may be rebuilt after scrolling away, so its open state comes from the
                // model, not from the old widget.
                card->card()->setExpanded(model.isExpanded(r));
                // The card is the context object, so the connection ends with the card. r is the
                // row it was built for.
                QObject::connect(card->card(), &StockManagementCard::expandedChanged, card, [this, card, r](bool e) {
                    model.setExpanded(r, e);
                    // The card's height changed when it opened or closed; the view is told to
                    // measure it again.
                    view->remeasure(card);
                });
                return card;
            },
            [this](int r) { return model.rowKey(r); });
        view->setEstimatedRowHeight(96);
        view->resize(390, 700);
        view->show();
        QCoreApplication::processEvents();
    }
    // The view has no parent, so it is deleted here. This runs before the members are destroyed,
    // so the view never outlives the model it reads.
    ~Screen() { delete view; }
    std::shared_ptr<StockListNotifier> holder;
    StockRowsModel model;
    LazyRowsView* view;
};

// Scrolls once, untimed. Each iteration marks the viewport dirty and renders it into an offscreen
// image; a fraction of 0.5 lands at half the scroll range.
void paintAt(benchmark::State& state, double fraction) {
    Env env;
    Screen screen(env, 10000);
    QScrollBar* bar = screen.view->verticalScrollBar();
    bar->setValue(static_cast<int>(bar->maximum() * fraction));
    QCoreApplication::processEvents();
    QImage target(screen.view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        screen.view->viewport()->update();
        screen.view->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    // How many rows the view had built at that position.
    state.counters["built_rows"] = screen.view->builtRows().size();
}

void BM_PaintScreenTop(benchmark::State& state) { paintAt(state, 0.0); }
void BM_PaintScreenMiddle(benchmark::State& state) { paintAt(state, 0.5); }
void BM_PaintScreenEnd(benchmark::State& state) { paintAt(state, 1.0); }

// Scrolling to row 9,000 and opening its card, then closing it again.
void BM_OpenCardAtRow9000(benchmark::State& state) {
    Env env;
    Screen screen(env, 10000);
    // Timed: scrolling to the row, finding its widget, opening the card and the events that
    // follows.
    for (auto _ : state) {
        screen.view->scrollToRow(9000);
        auto* card = qobject_cast<StockCard*>(screen.view->rowWidget(9000));
        // A row that was not built after scrolling to it ends the run with an error instead of
        // dereferencing null.
        if (!card) {
            state.SkipWithError("row 9000 not built");
            break;
        }
        card->card()->setExpanded(true);
        QCoreApplication::processEvents();
        // Closing and returning to the top are untimed, so every iteration starts from the same
        // place.
        state.PauseTiming();
        card->card()->setExpanded(false);
        screen.view->verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

double rssMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The second field of statm is the resident size in pages; multiplying by the page size gives
    // bytes.
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_Rss10000Rows(benchmark::State& state) {
    // Taken before the environment exists, so the growth includes container, holder, model and
    // view.
    const double before = rssMiB();
    Env env;
    Screen screen(env, 10000);
    for (auto _ : state) benchmark::DoNotOptimize(screen.view->rowCount());
    state.counters["rss_MiB"] = rssMiB();
    state.counters["rss_growth_MiB"] = rssMiB() - before;
}

}  // namespace

// Twenty iterations match the 1,000 rows noted in the append loop.
BENCHMARK(BM_AppendPage)->Arg(1000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintScreenTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintScreenMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintScreenEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCardAtRow9000)->Iterations(20)->Unit(benchmark::kMillisecond);
// A single iteration: only the memory counters matter.
BENCHMARK(BM_Rss10000Rows)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Offscreen unless the caller already chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Silenced before any benchmark runs, as in the running program.
    stocura::silenceDiagnostics();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
