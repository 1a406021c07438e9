#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QWidget>

class QAbstractItemModel;

namespace stocura {

// The rows of a tag list: a scroll area that draws only the rows in sight,
// all of one height, from a list model (TagListModel). A row inserted or a
// model reset costs a scroll-range update, whatever the number of rows.
class TagRowsView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TagRowsView(QAbstractItemModel* model, QWidget* parent = nullptr);

    QAbstractItemModel* model() const { return model_; }
    int rowHeight() const;
    // First and last row in sight (-1 when none).
    int firstVisibleRow() const;
    int lastVisibleRow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollRange();

    QPointer<QAbstractItemModel> model_;
};

// The list of a scan's tags: a header "ITEM" / "EPC CODE" between two thin
// dividers, then one row per tag (its number at the left, its code at the
// right). Scrolls; an empty list shows the header alone.
class TagListView : public QWidget {
    Q_OBJECT
public:
    explicit TagListView(QAbstractItemModel* model, QWidget* parent = nullptr);

    TagRowsView* rows() const { return rows_; }

private:
    TagRowsView* rows_;
};

}  // namespace stocura
