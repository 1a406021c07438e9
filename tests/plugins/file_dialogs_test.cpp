// The real file dialogs (file picker, "Save as", the image picker's gallery)
// on Qt's own dialog, driven as a user drives it: each answers once, on
// accept, cancel, close and when its window goes, and leaves no dialog behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "real/desktop_image_picker.h"
#include "real/qt_file_picker.h"
#include "real/qt_save_file_dialog.h"
#include "support/qt_printers.h"
#include "support/run_task.h"
#include "support/ui/file_dialog_driver.h"

namespace stocura::testing {
namespace {

using plugins::FilePicker;

// A started task's outcome, looked at without blocking.
template <class T>
struct Pending {
    // Shared so the collecting side and this holder see the same done flag and value while the
    // task is still running.
    std::shared_ptr<detail::TaskOutcome<T>> outcome = std::make_shared<detail::TaskOutcome<T>>();
    // The task is handed to detail::collect with the shared outcome, so the test can keep driving
    // the dialog after construction returns.
    explicit Pending(QCoro::Task<T> task) { detail::collect(std::move(task), outcome); }
    // Returns at once if already done; otherwise qWaitFor keeps processing events until done or
    // limitMs passes (20 s by default), returning false on timeout.
    bool finish(int limitMs = 20000) {
        return outcome->done || QTest::qWaitFor([&] { return outcome->done; }, limitMs);
    }
    // Dereferences the stored optional with no check: call only after finish() returned true, as
    // every test here ASSERTs.
    const T& value() const { return *outcome->value; }
};

// SetUp gives each test a shown, active window to parent dialogs; TearDown checks that no
// QFileDialog is left among the top-level widgets.
class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // Forces Qt's widget dialog over the platform's native one, so the test can find it as a
        // QFileDialog and send it keys and clicks.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<QWidget>();
        window->resize(360, 690);
        window->show();
        QApplication::setActiveWindow(window.get());
        // The pickers parent their dialog to the active window, which the first test checks with
        // parentWidget(); without activation there would be no parent to check.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        // Every dialog was freed once it answered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<QFileDialog*>(w), nullptr);
    }
    // Writes the bytes into the temporary folder and returns the full path; the default contents
    // are a tiny CSV.
    QString file(const QString& name, const QByteArray& bytes = "a,b\n1,2\n") {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
};

using Picked = std::optional<std::vector<FilePicker::PickedFile>>;

TEST_F(FileDialogs, EnteredPathAndOpenPickThatFileUnderTheActiveWindow) {
    const QString csv = file(QStringLiteral("stock list.csv"));
    plugins::QtFilePicker picker;
    Pending<Picked> pick(picker.pickFiles(QStringLiteral("Choose a spreadsheet"), {QStringLiteral("csv")}, false));
    QFileDialog* dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), window.get());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose a spreadsheet"));
    // The extension is passed as lowercase csv, yet the joined filters must contain the uppercase
    // *.CSV pattern as well.
    EXPECT_TRUE(dialog->nameFilters().join(QString()).contains(QStringLiteral("*.CSV")));
    enterInFileDialog(dialog, csv);
    ASSERT_TRUE(pick.finish());
    ASSERT_TRUE(pick.value().has_value());
    // A picked file is its file name plus its full path; one entry is expected because multiple
    // selection was passed as false.
    EXPECT_EQ(*pick.value(), (std::vector<FilePicker::PickedFile>{{QStringLiteral("stock list.csv"), csv}}));
}

// Every way of leaving the dialog without choosing answers "none", once.
struct Dismissal {
    const char* name;
    // The window is passed by reference so the WindowGone case can destroy it through reset().
    std::function<void(QFileDialog*, std::unique_ptr<QWidget>& window)> dismiss;
};

class DismissedPicker : public FileDialogs, public ::testing::WithParamInterface<Dismissal> {};

TEST_P(DismissedPicker, AnswersNone) {
    file(QStringLiteral("list.csv"));
    plugins::QtFilePicker picker;
    Pending<Picked> pick(picker.pickFiles(QStringLiteral("Choose"), {QStringLiteral("csv")}, false));
    QFileDialog* dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr);
    // Whatever the dismissal, pick.value() is only read after finish() confirms the task answered.
    GetParam().dismiss(dialog, window);
    ASSERT_TRUE(pick.finish());
    EXPECT_EQ(pick.value(), std::nullopt);
}

// The generator turns each Dismissal's name into the test's suffix, such as AnswersNone/Escape.
INSTANTIATE_TEST_SUITE_P(
    Ways, DismissedPicker,
    ::testing::Values(Dismissal{"Escape",
                                [](QFileDialog* d, std::unique_ptr<QWidget>&) { QTest::keyClick(d, Qt::Key_Escape); }},
                      Dismissal{"CancelButton",
                                [](QFileDialog* d, std::unique_ptr<QWidget>&) {
                                    // The dialog's button box is found by its object name,
                                    // buttonBox; the ASSERT ends the lambda if it is absent.
                                    auto* box = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                                    ASSERT_NE(box, nullptr);
                                    QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
                                }},
                      Dismissal{"Closed", [](QFileDialog* d, std::unique_ptr<QWidget>&) { d->close(); }},
                      // A path that is no file is not taken (Open stays disabled): the
                      // dialog stays open until cancelled.
                      Dismissal{"MissingFileThenEscape",
                                [](QFileDialog* d, std::unique_ptr<QWidget>&) {
                                    enterInFileDialog(d, QStringLiteral("/nowhere/at/all.csv"));
                                    QCoreApplication::processEvents();
                                    // The dialog is checked as still visible after the missing
                                    // path is entered, before Escape dismisses it.
                                    EXPECT_TRUE(d->isVisible());
                                    QTest::keyClick(d, Qt::Key_Escape);
                                }},
                      Dismissal{"Deleted", [](QFileDialog* d, std::unique_ptr<QWidget>&) { delete d; }},
                      // The window it belongs to goes away and takes the dialog with it.
                      Dismissal{"WindowGone", [](QFileDialog*, std::unique_ptr<QWidget>& window) { window.reset(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// One picker is reused for both picks, so a second dialog must open and answer after the first one
// has gone.
TEST_F(FileDialogs, TwoPicksInARowEachGetTheirFile) {
    const QString first = file(QStringLiteral("first.csv"));
    const QString second = file(QStringLiteral("second.xlsx"));
    plugins::QtFilePicker picker;
    const QStringList extensions{QStringLiteral("csv"), QStringLiteral("xlsx")};
    for (const QString& path : {first, second}) {
        Pending<Picked> pick(picker.pickFiles(QStringLiteral("Choose"), extensions, false));
        QFileDialog* dialog = waitForFileDialog();
        ASSERT_NE(dialog, nullptr);
        enterInFileDialog(dialog, path);
        ASSERT_TRUE(pick.finish());
        ASSERT_TRUE(pick.value().has_value());
        ASSERT_EQ(pick.value()->size(), 1u);
        EXPECT_EQ(pick.value()->front().path, path);
        // Checked inside the loop, so the first dialog is gone before the second pick starts.
        EXPECT_TRUE(noFileDialogShown());
    }
}

TEST_F(FileDialogs, SaveDialogGivesTheTypedPathAndAddsTheFiltersSuffix) {
    plugins::QtSaveFileDialog saver;
    const QString suggested = dir.filePath(QStringLiteral("scan_export_7_1.xlsx"));
    struct Case {
        QString typed;
        QString expected;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("audit.xlsx")), dir.filePath(QStringLiteral("audit.xlsx"))},
        {dir.filePath(QStringLiteral("audit march")), dir.filePath(QStringLiteral("audit march.xlsx"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Pending<std::optional<QString>> save(saver.chooseSavePath(QStringLiteral("Scan Export - ID 7"), suggested,
                                                                  QStringLiteral("Excel workbook (*.xlsx)")));
        QFileDialog* dialog = waitForFileDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        enterInFileDialog(dialog, c.typed);
        ASSERT_TRUE(save.finish());
        EXPECT_EQ(save.value(), std::optional<QString>(c.expected));
        // The path is only returned; nothing is created at it.
        EXPECT_FALSE(QFile::exists(c.expected));  // the dialog writes nothing
    }

    Pending<std::optional<QString>> cancelled(
        saver.chooseSavePath(QStringLiteral("Scan Export"), suggested, QString()));
    QFileDialog* dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(cancelled.finish());
    EXPECT_EQ(cancelled.value(), std::nullopt);
}

TEST_F(FileDialogs, GalleryGivesThePickedImageOrNone) {
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString png = dir.filePath(QStringLiteral("shelf.png"));
    ASSERT_TRUE(image.save(png));
    plugins::DesktopImagePicker picker;
    using Source = plugins::ImagePicker::Source;

    Pending<std::optional<QString>> pick(picker.pickImage(Source::Gallery, 85, std::nullopt));
    QFileDialog* dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr);
    enterInFileDialog(dialog, png);
    ASSERT_TRUE(pick.finish());
    // Without a size bound a PNG comes back unchanged, at its picked path.
    EXPECT_EQ(pick.value(), std::optional<QString>(png));  // a PNG goes as picked

    Pending<std::optional<QString>> cancelled(picker.pickImage(Source::Gallery, 85, std::nullopt));
    dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(cancelled.finish());
    EXPECT_EQ(cancelled.value(), std::nullopt);

    // A second pick while one is open closes the first, which answers none.
    Pending<std::optional<QString>> first(picker.pickImage(Source::Gallery, 85, std::nullopt));
    // A QPointer reads null once its dialog is deleted, so the later comparison never uses a freed
    // pointer.
    QPointer<QFileDialog> firstDialog = waitForFileDialog();
    ASSERT_NE(firstDialog, nullptr);
    Pending<std::optional<QString>> second(picker.pickImage(Source::Gallery, 85, std::nullopt));
    ASSERT_TRUE(first.finish());
    EXPECT_EQ(first.value(), std::nullopt);
    dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog now shown must be a new one, not the first left open.
    EXPECT_NE(dialog, firstDialog.data());
    enterInFileDialog(dialog, png);
    ASSERT_TRUE(second.finish());
    EXPECT_EQ(second.value(), std::optional<QString>(png));
}

}  // namespace
}  // namespace stocura::testing
