#pragma once

// The stock-taking sheets, wizard and update sheets in the root view over
// the HTTPS test service, with the picker double and the manual clock.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/toast_overlay.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "stock_list/stock_page_fixture.h"
#include "stock_taking_replies.h"

namespace stocura::testing {

class StockTakingUiTest : public StockPageTest {
protected:
    void SetUp() override {
        StockPageTest::SetUp();
        // Whatever the test does not script: an empty stock page, no options,
        // no stock takings.
        service.setHandler([](const RecordedRequest& r) {
            if (r.path == QLatin1String("/api/stocks")) return TestService::json(200, stock_replies::page(false, {}));
            if (r.path == QLatin1String("/api/stock-takings") && r.method == "GET")
                return TestService::json(200, stock_taking_replies::envelope("[]"));
            return TestService::json(200, stock_taking_replies::envelope("[]"));
        });
    }

    // The page beneath the sheets.
    QWidget* page() const { return navigator->currentPage(); }
    QWidget* pushPage(const QString& name) {
        auto* p = new QWidget();
        p->setProperty("pageName", name);
        ui->show(p);
        drain();
        return p;
    }

    ToastOverlay* overlay() const { return root->findChild<ToastOverlay*>(); }
    int loadingCount() const { return overlay() ? overlay()->loadingCount() : 0; }
    stock_taking::StockTakingNotifier& importer() { return *env.container().read(stock_taking::stockTakingProvider); }

    QString writeFile(const QString& name, const QByteArray& bytes = "EPC,SKU,Name\nE1,S1,Shoe\n") {
        const QString path = files.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The top route's dialog, when one is shown.
    DialogRoute* dialog() const { return qobject_cast<DialogRoute*>(navigator->topWidget()); }
    QString dialogText() const {
        QStringList texts;
        if (DialogRoute* d = dialog())
            for (QLabel* l : d->findChildren<QLabel*>()) texts << l->text();
        return texts.join(QLatin1Char('|'));
    }
    void pressDialogAction(const QString& label) {
        DialogRoute* d = dialog();
        ASSERT_NE(d, nullptr);
        for (DialogActionButton* b : d->actionButtons())
            if (b->text() == label) {
                click(b);
                return;
            }
        ADD_FAILURE() << "no action " << label.toStdString();
    }

    void advance(int ms) {
        env.clock().advance(Millis(ms));
        drain();
    }

    QTemporaryDir files;
};

}  // namespace stocura::testing
