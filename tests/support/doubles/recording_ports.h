#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "core/port/feedback_port.h"
#include "core/port/navigation_port.h"

namespace stocura::testing {

// Navigation and feedback ports that record what non-visual code asks of
// them, one line each: "push /otp-verification a@x.io" (from a screen),
// "clear /dashboard", "pop", "toast Logged out successfully",
// "error bar ...", "success bar ...", "loading", "loading off". Installed
// while the object lives; the ports it replaced come back afterwards.
class RecordingPorts {
public:
    RecordingPorts()
        : log_(std::make_shared<QStringList>()),
          rootView_(std::make_shared<bool>(true)),
          previousNavigation_(NavigationPort::install(std::make_shared<Navigation>(log_, rootView_))),
          previousFeedback_(FeedbackPort::install(std::make_shared<Feedback>(log_))) {}
    ~RecordingPorts() {
        NavigationPort::install(previousNavigation_);
        FeedbackPort::install(previousFeedback_);
    }
    RecordingPorts(const RecordingPorts&) = delete;
    RecordingPorts& operator=(const RecordingPorts&) = delete;

    const QStringList& lines() const { return *log_; }
    void clear() { log_->clear(); }
    // Whether a root view exists (true unless a test says otherwise).
    void setRootView(bool exists) { *rootView_ = exists; }

private:
    class Navigation final : public NavigationPort {
    public:
        Navigation(std::shared_ptr<QStringList> log, std::shared_ptr<bool> rootView)
            : log_(std::move(log)), rootView_(std::move(rootView)) {}
        bool hasRootView() const override { return *rootView_; }
        void clearStackTo(const QString& route) override { *log_ << QStringLiteral("clear ") + route; }
        void popRouteOf(QObject*) override { *log_ << QStringLiteral("pop"); }
        void pushNamedFrom(QObject*, const QString& route, const QVariant& argument) override {
            *log_ << QStringLiteral("push ") + route + (argument.isValid() ? " " + argument.toString() : QString());
        }

    private:
        std::shared_ptr<QStringList> log_;
        std::shared_ptr<bool> rootView_;
    };

    class Feedback final : public FeedbackPort {
    public:
        explicit Feedback(std::shared_ptr<QStringList> log) : log_(std::move(log)) {}
        void showToast(const QString& text) override { *log_ << QStringLiteral("toast ") + text; }
        void showBar(const QString& text, BarKind kind, const QObject*) override {
            *log_ << (kind == BarKind::error ? QStringLiteral("error bar ") : QStringLiteral("success bar ")) + text;
        }
        void showLoading() override { *log_ << QStringLiteral("loading"); }
        void hideLoading() override { *log_ << QStringLiteral("loading off"); }

    private:
        std::shared_ptr<QStringList> log_;
    };

    std::shared_ptr<QStringList> log_;
    std::shared_ptr<bool> rootView_;
    std::shared_ptr<NavigationPort> previousNavigation_;
    std::shared_ptr<FeedbackPort> previousFeedback_;
};

}  // namespace stocura::testing
