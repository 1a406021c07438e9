#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace stocura::testing {

// Collects the diagnostic lines of the stocura.* categories while it lives
// (switching them on, even after silenceDiagnostics), and puts the previous
// message handling back afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return lines_; }
    bool contains(const QString& text) const;
    void clear() { lines_.clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    QStringList lines_;
    LogCapture* previousCapture_;
    QtMessageHandler previousHandler_;
};

}  // namespace stocura::testing
