#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

#include "features/my_account/ui/widgets/personal_info_widgets.h"
#include "state/event_stream.h"

class QLabel;

namespace stocura {
class AuthNotifier;
class ProfileNotifier;
}  // namespace stocura

namespace stocura::account {

class AccountPageFrame;
class DeleteAccountSection;
class InfoTile;

// The signed-in user's name (editable in a sheet), masked e-mail address,
// and the account deletion.
class PersonalInformationPage : public QWidget {
    Q_OBJECT
public:
    PersonalInformationPage(std::shared_ptr<ProfileNotifier> profile, std::shared_ptr<AuthNotifier> auth,
                            QWidget* parent = nullptr);

    // The first two UTF-16 code units of the local part, then one "*" per
    // further unit; texts without exactly one "@" or with a local part of at
    // most two units stay as they are.
    static QString maskEmail(const QString& email);
    // The page over the application's holders (the route's factory).
    static QWidget* create();

    AccountPageFrame* frame() const { return frame_; }
    InfoTile* nameTile() const { return nameTile_; }
    InfoTile* emailTile() const { return emailTile_; }
    DeleteAccountSection* deleteSection() const { return deleteSection_; }
    QLabel* messageLabel() const { return message_; }
    EditNameSheet* editSheet() const { return sheet_; }

private:
    void render();
    void showEditNameSheet(const QString& name);
    QCoro::Task<bool> saveName(QString text);
    void confirmDeleteAccount(const QString& email);
    QCoro::Task<> deleteAccount();

    std::shared_ptr<ProfileNotifier> profile_;
    std::shared_ptr<AuthNotifier> auth_;
    AccountPageFrame* frame_;
    QWidget* placeholder_;
    QWidget* spinner_;
    QLabel* message_;
    QWidget* list_;
    InfoTile* nameTile_ = nullptr;
    InfoTile* emailTile_ = nullptr;
    DeleteAccountSection* deleteSection_ = nullptr;
    QPointer<EditNameSheet> sheet_;
    QString shownName_;
    QString shownEmail_;
    Subscription profileSubscription_;
    Subscription authSubscription_;
};

}  // namespace stocura::account
