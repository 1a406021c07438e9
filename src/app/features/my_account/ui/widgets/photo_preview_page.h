#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <functional>
#include <memory>

class QAbstractButton;

namespace stocura {
class ProfileNotifier;
class CustomButton;
}  // namespace stocura

namespace stocura::account {

// The account-side avatar page: the avatar large on a grey page, a close
// button, and "Upload", which replaces the avatar from the camera or the
// gallery. (The stock photo page is another class.)
class PhotoPreviewPage : public QWidget {
    Q_OBJECT
public:
    // `onUploaded` runs, not awaited, after a successful upload has closed the page.
    PhotoPreviewPage(QString avatarUrl, QString heroTag, std::function<QCoro::Task<>()> onUploaded,
                     QWidget* parent = nullptr);

    const QString& heroTag() const { return tag_; }
    QWidget* imageBox() const { return box_; }
    CustomButton* uploadButton() const { return upload_; }
    QAbstractButton* closeButton() const { return close_; }
    // The card's width for a screen `screenWidth` wide: minus 48 (scaled), within 240..320.
    static double cardWidth(double screenWidth);

    QCoro::Task<> handleAvatarUpload();

    // What the picker is asked for: a picture of at most this size, at this
    // JPEG quality.
    static constexpr QSize kMaxAvatarSize{1024, 1024};
    static constexpr int kAvatarQuality = 85;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QString url_;
    QString tag_;
    std::function<QCoro::Task<>()> onUploaded_;
    std::shared_ptr<ProfileNotifier> profile_;
    QAbstractButton* close_;
    QWidget* box_;
    double aspect_;
    CustomButton* upload_;
};

// The avatar image in a white rounded card; a spinner while it loads, the
// placeholder when it fails.
class PreviewImageCard : public QWidget {
    Q_OBJECT
public:
    explicit PreviewImageCard(const QString& url, QWidget* parent = nullptr);
    bool failed() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* image_;
};

// A white circle with a soft ring holding a large dark person icon.
class PreviewAvatarPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit PreviewAvatarPlaceholder(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace stocura::account
