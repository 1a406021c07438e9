#pragma once

#include <QString>

// Folders and programs of this checkout and build. They are compiled into one
// generated source of the test support library (test_paths.cpp in the build
// folder), so that no other source's command line names the checkout's
// location.
namespace stocura::testing::paths {

// The application's assets in the source tree.
QString sourceAssets();
// The build folder; screenshots for a reviewer go below it.
QString build();
// The seed corpus of the fuzz targets.
QString fuzzCorpus();
// The stand-in service as a program.
QString standinProgram();

}  // namespace stocura::testing::paths
