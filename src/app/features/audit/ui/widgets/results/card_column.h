#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace stocura::results {

// Rows stacked top to bottom at the column's width, placed by hand rather
// than by a layout: appending a row places only that row, so a page of rows
// costs the same however many rows are loaded. Rows live in blocks of
// kBlockSize (child widgets of the column), so drawing and moving look at the
// blocks, not at every row. A row whose height changes (a card opening)
// calls rowResized; rows below it in its block and the blocks below move. An
// optional footer (a spinner while a further page loads) sits after the last
// row.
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
    // Its height is the rows'; its width follows the view, so a column laid
    // out wide can still narrow with its window.
    QSize minimumSizeHint() const override { return {1, sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr std::size_t kBlockSize = 100;
    struct Row {
        QWidget* widget;
        int top;  // within its block
        int height;
    };
    struct Block {
        QWidget* widget;
        int top;
        int height;
    };
    int heightOf(QWidget* row) const;
    // Places the rows of one block from `index` on, then the blocks below.
    void restackFrom(std::size_t index);
    void restackBlocksFrom(std::size_t block);
    void placeFooter();
    int rowsBottom() const;
    void contentHeightChanged();

    std::vector<Row> rows_;
    std::vector<Block> blocks_;
    QPointer<QWidget> footer_;
    bool footerVisible_ = false;
    int laidWidth_ = -1;
};

}  // namespace stocura::results
