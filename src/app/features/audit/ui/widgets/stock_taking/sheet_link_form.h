#pragma once

#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace stocura {
class CustomButton;
class CustomOutlinedButton;
}  // namespace stocura

namespace stocura::stock_taking {

// The body of the two link sheets: a close icon, "Paste Google Sheet file
// link", the link field with a green sheet icon, the "Sync Fail" row while
// failed, an optional extra part (the update's checkbox), the primary button
// (a white spinner while loading, "Try Again" while failed, else its own
// label) and "Cancel". Close and Cancel close the sheet; the primary button
// and editing are reported to the owner, which decides.
class SheetLinkForm : public QWidget {
    Q_OBJECT
public:
    SheetLinkForm(const QString& primaryLabel, QWidget* extra = nullptr, QWidget* parent = nullptr);

    QString link() const;
    QLineEdit* field() const { return field_; }
    CustomButton* primaryButton() const { return primary_; }
    CustomOutlinedButton* cancelButton() const { return cancel_; }
    QAbstractButton* closeButton() const { return close_; }
    QWidget* failRow() const { return failRow_; }

    void setFailed(bool failed);
    void setLoading(bool loading);
    bool failed() const { return failed_; }
    bool loading() const { return loading_; }

signals:
    void primaryPressed();
    void edited();

private:
    void refresh();
    void closeSheet();

    QString primaryLabel_;
    bool failed_ = false;
    bool loading_ = false;
    QLineEdit* field_;
    QWidget* failRow_;
    CustomButton* primary_;
    QLabel* primaryText_;
    QStackedWidget* primaryContent_;
    CustomOutlinedButton* cancel_;
    QAbstractButton* close_;
};

}  // namespace stocura::stock_taking
