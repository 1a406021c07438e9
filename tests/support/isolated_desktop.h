#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace stocura::testing {

// A desktop of the test's own for the real file opener: while it lives, the
// applications, default applications and file types that the desktop's
// opener programs read come from a temporary folder. The system's file types
// are known (its MIME database is linked in), none of its applications is;
// a test registers the one application it wants. Puts the environment back
// when it ends.
class IsolatedDesktop {
public:
    IsolatedDesktop();
    ~IsolatedDesktop();
    IsolatedDesktop(const IsolatedDesktop&) = delete;
    IsolatedDesktop& operator=(const IsolatedDesktop&) = delete;

    // False where neither opener program (xdg-open, gio) is installed: the
    // desktop cannot be asked, and a test of the real opener has to skip.
    static bool hasOpenerProgram();

    // Makes an application the default for `mimeType`; opening a file of
    // that type runs it, and it writes the path it was given to marker().
    void registerMarkerApplication(const QString& mimeType);
    QString marker() const { return root_.filePath(QStringLiteral("opened-by-application")); }
    // What the application wrote, or empty when it has not run.
    QString markerText() const;

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir root_;
    QList<Saved> saved_;
};

}  // namespace stocura::testing
