#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <functional>

#include "features/my_account/provider/profile_state.h"

class QLabel;

namespace stocura::account {

// The avatar of the My account tab: the cached image in a white-ringed
// circle (grey while it loads, a person icon when there is none or it
// fails), an edit badge, and a tap that opens the avatar page.
class AvatarPreview : public QWidget {
    Q_OBJECT
public:
    AvatarPreview(std::function<QCoro::Task<>()> refresh, QWidget* parent = nullptr);
    void setProfile(const ProfileState& state);

    const QString& avatarUrl() const { return url_; }
    // Kept on both avatars, so a page move can pair them.
    const QString& heroTag() const { return tag_; }
    bool showsPersonIcon() const;

    static QString avatarUrlOf(const ProfileState& state);
    static QString heroTagOf(const ProfileState& state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void openPreview();
    void rebuildImage();

    std::function<QCoro::Task<>()> refresh_;
    QString url_;
    QString tag_;
    QWidget* circle_;
    QWidget* image_ = nullptr;
    QWidget* badge_;
};

// Avatar, name and the organisation line.
class ProfileHeaderSection : public QWidget {
    Q_OBJECT
public:
    ProfileHeaderSection(std::function<QCoro::Task<>()> refresh, QWidget* parent = nullptr);
    void setProfile(const ProfileState& state);

    AvatarPreview* avatar() const { return avatar_; }
    QLabel* nameLabel() const { return name_; }
    QWidget* subline() const { return subline_; }
    QLabel* sublineLabel() const { return sublineText_; }

    // The organisation's name; without an organisation the role's; without
    // either the username; "" without a user.
    static QString sublineOf(const ProfileState& state);

private:
    AvatarPreview* avatar_;
    QLabel* name_;
    QWidget* subline_;
    QLabel* sublineText_;
};

}  // namespace stocura::account
