#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <span>

#include "core/routes/popup_route.h"
#include "core/routes/route_result.h"
#include "core/utils/content_width.h"

class QVariantAnimation;

namespace stocura {

struct ModalSheetOptions {
    std::optional<QColor> backgroundColor = std::nullopt;  // none: white
    bool enableDrag = true;                                // dragging the sheet down closes it
    bool isDismissible = true;                             // a press on the barrier closes it
    bool isScrollControlled = false;                       // may take the full height (else 9/16 at most)
    // The sheet's largest width by the navigator's width
    // (ContentWidths::kSheet); empty: ModalBottomSheetRoute::kMaxWidth.
    std::span<const ContentWidthStep> maxWidths = {};
};

class SheetPanel;

// A sheet at the bottom of the navigator over a dimmed barrier. It slides in
// from the bottom, is as high as its content asks (a DraggableSheet asks for
// a fraction of the height), and is at most kMaxWidth wide on wide windows.
class ModalBottomSheetRoute : public PopupRoute {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 640;

    ModalBottomSheetRoute(QWidget* content, ModalSheetOptions options, QWidget* parent = nullptr);

    QWidget* panel() const override;
    QWidget* content() const { return content_; }
    const ModalSheetOptions& options() const { return options_; }
    void routeShown() override;

    // Dragging (by mouse on the sheet's free area): how far it is pulled down.
    void dragBy(int dy);
    void endDrag();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutPanel();
    int panelHeight(int width) const;

    ModalSheetOptions options_;
    SheetPanel* panel_;
    QWidget* content_;
    int dragOffset_ = 0;
    int slideOffset_ = 0;
    bool shownOnce_ = false;
    QVariantAnimation* slide_ = nullptr;
};

// The sheet's surface: background with rounded top corners; presses on its
// free area drag the sheet.
class SheetPanel : public QWidget {
    Q_OBJECT
public:
    SheetPanel(ModalBottomSheetRoute* route, QColor background);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ModalBottomSheetRoute* route_;
    QColor background_;
    std::optional<double> pressY_;
};

// Shows a modal bottom sheet with the content `builder` makes, over the
// navigator of `context` (the root navigator when `context` is none). Await
// the result for the value the sheet is closed with (none when dismissed).
// Without any navigator nothing is shown and the result is none at once.
RouteResult showPlatformModalBottomSheet(const QWidget* context, const std::function<QWidget*()>& builder,
                                         ModalSheetOptions options = {});

}  // namespace stocura
