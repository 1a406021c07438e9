#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>

#include <functional>
#include <vector>

class QAbstractItemModel;

namespace stocura {

// A scrolling column of row widgets over a model that builds a row's widget
// only while the row is in view (rows out of view are destroyed and built
// again when they come back, so their state belongs in the model). Rows are
// measured when built and whenever one asks for a new layout (its content
// changed size); rows never built count with an estimated height. An
// optional header and footer widget sit above and below the rows. Rows are
// built at the size scaling of their time: when the window's scaling
// changes, the rows in view are built again.
class LazyRowsView : public QAbstractScrollArea {
    Q_OBJECT
public:
    using RowFactory = std::function<QWidget*(int row)>;
    using RowKey = std::function<const void*(int row)>;

    LazyRowsView(QAbstractItemModel* model, RowFactory factory, RowKey key, QWidget* parent = nullptr);

    void setEstimatedRowHeight(int height);
    void setRowSpacing(int spacing);
    // Space left and right of the rows (a centred column on wide windows).
    void setSideInsets(int left, int right);
    void setVerticalPadding(int top, int bottom);
    // Takes ownership; none removes the current one.
    void setHeader(QWidget* header);
    void setFooter(QWidget* footer);
    QWidget* header() const { return header_; }
    QWidget* footer() const { return footer_; }

    // Widgets built now, in row order (the rows in view).
    QList<QWidget*> builtRows() const;
    QWidget* rowWidget(int row) const;
    int rowCount() const;
    QAbstractItemModel* model() const { return model_; }
    // Scrolls so that the row is in view (building it).
    void scrollToRow(int row);
    // Measures a built row again once its layouts have taken a change of its
    // content (a row that changes size is also measured again on its own,
    // when it asks for a new layout).
    void remeasure(QWidget* rowWidget);
    int contentHeight();

signals:
    // The view was scrolled to within the distance of the end.
    void scrolledNearEnd();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Built {
        QPointer<QWidget> widget;
        int row = 0;
    };

    void rebuildHeights();
    void relayout();
    int rowTop(int row);
    int measure(QWidget* widget) const;
    void measureBuiltRows();
    int rowWidth() const;
    void ensureOffsets();
    void dropAllWidgets();
    // Puts `next` in place of the header or footer in `slot`.
    void replaceEdge(QWidget*& slot, QWidget* next);

    QAbstractItemModel* model_;
    RowFactory factory_;
    RowKey key_;
    std::vector<int> heights_;  // per row; estimate until measured
    std::vector<int> offsets_;  // top of each row relative to the first row; size rows + 1
    bool offsetsDirty_ = true;
    QHash<const void*, Built> built_;
    QWidget* header_ = nullptr;
    QWidget* footer_ = nullptr;
    int estimate_ = 100;
    int spacing_ = 8;
    int left_ = 0;
    int right_ = 0;
    int top_ = 0;
    int bottom_ = 0;
    bool laying_ = false;
};

}  // namespace stocura
