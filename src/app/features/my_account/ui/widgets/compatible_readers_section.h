#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <memory>

#include "features/my_account/data/models/compatible_reader.h"
#include "state/event_stream.h"

class QLabel;
class QVBoxLayout;

namespace stocura {
class CompatibleReadersNotifier;
}

namespace stocura::account {

class ElidedText;

// A reader's picture in a small framed square: the cached image fitted
// inside (a spinner while it loads when asked, an unavailable-picture icon
// when it fails), or a broadcast icon without an address.
class ReaderImage : public QWidget {
    Q_OBJECT
public:
    enum class Look { loading, image, failed, none };
    ReaderImage(const QString& imageUrl, double side, bool spinner, QWidget* parent = nullptr);
    Look look() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* image_ = nullptr;
};

// One reader: picture, name, description and "COMPATIBLE"; a tap opens it.
class CompatibleReaderCard : public QAbstractButton {
    Q_OBJECT
public:
    CompatibleReaderCard(const CompatibleReader& reader, QWidget* parent = nullptr);
    ElidedText* nameText() const { return name_; }
    ElidedText* descriptionText() const { return description_; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ElidedText* name_;
    ElidedText* description_;
};

// The catalogue list: header with "VERIFIED", then the loading, error or
// empty view, or one card per reader.
class CompatibleReadersSection : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, error, empty, cards };
    explicit CompatibleReadersSection(std::shared_ptr<CompatibleReadersNotifier> readers, QWidget* parent = nullptr);
    View view() const { return view_; }
    QList<CompatibleReaderCard*> cards() const;

private:
    void render();
    void openReaderDetailPage(const CompatibleReader& reader);

    std::shared_ptr<CompatibleReadersNotifier> readers_;
    Subscription subscription_;
    QVBoxLayout* body_;
    QWidget* content_ = nullptr;
    View view_ = View::empty;
};

}  // namespace stocura::account
