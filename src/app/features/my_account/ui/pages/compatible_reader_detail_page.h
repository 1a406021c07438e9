#pragma once

#include <QWidget>

#include <memory>

#include "features/my_account/data/models/compatible_reader.h"
#include "state/event_stream.h"

class QLabel;
class QProgressBar;

namespace stocura {
class CompatibleReadersNotifier;
}

namespace stocura::account {

class AccountPageFrame;
class CompatibleReaderDetailContent;

// One reader ("/compatible-reader-detail"): fetches its detail each time it
// opens and shows the listed reader of that id (else the argument).
class CompatibleReaderDetailPage : public QWidget {
    Q_OBJECT
public:
    CompatibleReaderDetailPage(std::shared_ptr<CompatibleReadersNotifier> readers, CompatibleReader reader,
                               QWidget* parent = nullptr);
    // The route's factory: the argument holds the tapped reader.
    static QWidget* create(const QVariant& argument);

    AccountPageFrame* frame() const { return frame_; }
    const CompatibleReader& shownReader() const { return shown_; }
    CompatibleReaderDetailContent* content() const { return content_; }
    QLabel* errorPanel() const { return error_; }
    QProgressBar* progressBar() const { return progress_; }

private:
    void render();

    std::shared_ptr<CompatibleReadersNotifier> readers_;
    CompatibleReader argument_;
    CompatibleReader shown_;
    AccountPageFrame* frame_;
    QProgressBar* progress_;
    QLabel* error_;
    CompatibleReaderDetailContent* content_ = nullptr;
    Subscription subscription_;
};

}  // namespace stocura::account
