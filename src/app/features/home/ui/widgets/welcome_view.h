#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace stocura {

// The home tab before a stock list is in use: greeting, setup guide, the
// import card with the template download, "Open File" and the reader tile.
struct WelcomeViewActions {
    std::function<void()> openSetupGuide;
    std::function<void()> importFile;
    std::function<void()> downloadTemplate;
    std::function<void()> openFile;
};

QWidget* buildWelcomeView(const QString& greetingName, QWidget* statusTile, const WelcomeViewActions& actions);

}  // namespace stocura
