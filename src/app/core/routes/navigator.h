#pragma once

#include <QPointer>
#include <QStackedLayout>
#include <QWidget>

#include <functional>

#include "core/routes/route_settings.h"

namespace stocura {

// The application's page stack. Pages are widgets; the top one is shown.
// A popped page is destroyed, which is what tells its pending work that it
// is no longer shown.
class Navigator : public QWidget {
    Q_OBJECT
public:
    using RouteFactory = std::function<QWidget*(const RouteSettings&)>;

    explicit Navigator(RouteFactory routeFactory, QWidget* parent = nullptr);

    void pushNamed(const QString& name, const QVariant& arguments = {});
    void push(QWidget* page, RouteSettings settings = {});
    bool canPop() const;
    void pop();

    int depth() const;
    QWidget* currentPage() const;
    RouteSettings currentSettings() const;

    // Pushes the named route and removes every page beneath it.
    void pushNamedAndRemoveAll(const QString& name, const QVariant& arguments = {});

signals:
    void stackChanged();

private:
    struct Entry {
        QPointer<QWidget> page;
        RouteSettings settings;
    };
    RouteFactory factory_;
    QStackedLayout* stack_;
    std::vector<Entry> entries_;
};

}  // namespace stocura
