#pragma once

#include <QWidget>

#include <span>

#include "core/utils/content_width.h"

namespace stocura {

// Centres its child and keeps it no wider than the width `table` gives for
// the window's width (ContentWidths::kNarrow, ...), nor wider than the box.
class MaxWidthBox : public QWidget {
    Q_OBJECT
public:
    MaxWidthBox(QWidget* child, std::span<const ContentWidthStep> table, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* child_;
    std::span<const ContentWidthStep> table_;
};

}  // namespace stocura
