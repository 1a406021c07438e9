#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace stocura::results {

// Rows stacked top to bottom at the column's width, placed by hand rather
// than by a layout: appending a row places only that row, so a page of rows
// costs the same however many rows are loaded. A row whose height changes
// (a card opening) calls rowResized; rows below it move. An optional footer
// (a spinner while a further page loads) sits after the last row.
class CardColumn : public QWidget {
    Q_OBJECT
public:
    explicit CardColumn(QWidget* parent = nullptr);

    // Takes ownership and places the row below the last one.
    void append(QWidget* row);
    // Destroys every row (the footer stays).
    void clear();
    int count() const { return static_cast<int>(rows_.size()); }
    QWidget* rowAt(int index) const { return rows_.at(static_cast<std::size_t>(index)).widget; }
    // Moves the rows from `row` down after its height changed.
    void rowResized(QWidget* row);

    void setFooter(QWidget* footer);
    void setFooterVisible(bool visible);
    bool isFooterVisible() const { return footerVisible_; }
    QWidget* footer() const { return footer_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QWidget* widget;
        int top;
        int height;
    };
    int heightOf(QWidget* row) const;
    void restackFrom(std::size_t index);
    void placeFooter();
    int rowsBottom() const;
    void contentHeightChanged();

    std::vector<Row> rows_;
    QPointer<QWidget> footer_;
    bool footerVisible_ = false;
    int laidWidth_ = -1;
};

}  // namespace stocura::results
