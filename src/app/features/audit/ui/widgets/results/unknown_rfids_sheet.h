#pragma once

#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <optional>

class QStackedWidget;
class QStringListModel;
class QLabel;

namespace stocura {
class LazyRowsView;
}

namespace stocura::results {

class ResultSheetFrame;

// The RFIDs a scan read that match no stock item, loaded once when the
// sheet opens (the whole list in a model; rows are built only while in
// view). Tapping a code copies it to the clipboard.
class UnknownRfidsSheet : public QWidget {
    Q_OBJECT
public:
    UnknownRfidsSheet(const QString& title, std::int64_t scanId, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    const std::optional<QString>& errorText() const { return error_; }
    const QStringList& rfids() const { return rfids_; }
    LazyRowsView* listView() const { return list_; }
    ResultSheetFrame* frame() const { return frame_; }
    // What the content shows now: "spinner", "error", "empty" or "list".
    QString contentKind() const;
    // The tap on an RFID's text.
    void copyToClipboard(const QString& rfid);

private:
    QCoro::Task<> fetchUnknownRfids();
    void buildContent();

    std::int64_t scanId_;
    bool loading_ = true;
    std::optional<QString> error_;
    QStringList rfids_;
    ResultSheetFrame* frame_;
    QStackedWidget* stack_;
    QLabel* message_;
    QStringListModel* model_;
    LazyRowsView* list_;
};

}  // namespace stocura::results
