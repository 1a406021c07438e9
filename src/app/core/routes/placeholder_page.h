#pragma once

#include <QVariant>
#include <QWidget>

namespace stocura {

// Stands in for a page that is not built yet: shows the page's name, the
// route that opened it and the argument it was given.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    PlaceholderPage(QString pageName, QString routeName, QVariant argument, QWidget* parent = nullptr);

    const QString& pageName() const { return pageName_; }
    const QVariant& argument() const { return argument_; }

private:
    QString pageName_;
    QVariant argument_;
};

}  // namespace stocura
