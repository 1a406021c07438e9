#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractScrollArea;

namespace stocura::results {

// Runs a list's "load the next page?" check when the user scrolls, and also
// when the list could not be scrolled far enough yet: after rows were added
// (contentGrew) and when the viewport changes height (a resized window). A
// first page that does not fill a tall window thus still loads the next
// one. A change of the scroll range alone (a spinner row going away after a
// failed page) does not run the check, so a failing page is not asked for
// again in a loop.
class ScrollPaging : public QObject {
    Q_OBJECT
public:
    // `check` reads the offset and the maximal extent from the view's
    // vertical scroll bar and decides.
    ScrollPaging(QAbstractScrollArea* view, std::function<void()> check);

    // Rows were added: check once the view has laid them out.
    void contentGrew();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runCheck();

    QPointer<QObject> view_;  // not a QAbstractScrollArea pointer: events come while it is destroyed
    const QObject* viewport_;
    std::function<void()> check_;
    bool clampPending_ = false;
    bool checkQueued_ = false;
};

}  // namespace stocura::results
