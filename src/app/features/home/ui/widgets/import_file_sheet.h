#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace stocura {

// "Import file": the two ways to import a stock list. Each entry closes the
// sheet first and then runs its action.
class ImportFileSheet : public QWidget {
    Q_OBJECT
public:
    ImportFileSheet(std::function<void()> onGoogleSheetLink, std::function<void()> onImportFile,
                    QWidget* parent = nullptr);

    QAbstractButton* closeButton() const { return close_; }
    QAbstractButton* googleSheetEntry() const { return googleSheet_; }
    QAbstractButton* importFileEntry() const { return importFile_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void close();

    QAbstractButton* close_;
    QAbstractButton* googleSheet_;
    QAbstractButton* importFile_;
};

}  // namespace stocura
