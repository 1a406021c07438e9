# Collects the sources of a folder tree, so that adding a file needs no edit here.
function(stocura_glob_sources out_var)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${dir}/*.cpp ${dir}/*.h)
    list(APPEND files ${found})
  endforeach()
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

# Precompiled headers: the Qt, QCoro, nlohmann and GoogleTest headers that
# nearly every source includes are parsed once per target instead of once per
# source. Each list only names headers its targets can reach: app_core and
# its tests never see a Qt Widgets header.
set(STOCURA_PCH_HEADERS_core
  <memory> <optional> <vector> <string> <functional> <algorithm>
  <QObject> <QString> <QByteArray> <QList> <QStringList> <QVariant> <QDateTime>
  <QPointer> <QLoggingCategory> <qcoro/qcorotask.h> <nlohmann/json.hpp>)
set(STOCURA_PCH_HEADERS_ui ${STOCURA_PCH_HEADERS_core}
  <QWidget> <QLabel> <QVBoxLayout> <QHBoxLayout> <QPainter> <QPushButton> <QApplication>)
set(STOCURA_PCH_HEADERS_test_core ${STOCURA_PCH_HEADERS_core}
  <gtest/gtest.h> <QTest> <QTemporaryDir> <QDir> <QFile>)
set(STOCURA_PCH_HEADERS_test_ui ${STOCURA_PCH_HEADERS_ui}
  <gtest/gtest.h> <QTest> <QTemporaryDir> <QDir> <QFile> <QLineEdit> <QAbstractButton>)

# The stand-in service: plain C++ over nlohmann and SQLiteCpp, no Qt.
set(STOCURA_PCH_HEADERS_standin
  <memory> <optional> <vector> <string> <functional> <algorithm> <filesystem> <mutex>
  <nlohmann/json.hpp> <SQLiteCpp/SQLiteCpp.h>)

# stocura_precompile_headers(<target> <core|ui|test_core|test_ui|standin> [SHARED]):
# precompiles the list for <target>. With SHARED the first target of the list
# makes the header and later ones reuse it; they must be the same kind of
# target (executable or library) with the same compile options.
function(stocura_precompile_headers target list)
  cmake_parse_arguments(PARSE_ARGV 2 pch "SHARED" "" "")
  if(NOT STOCURA_PCH)
    return()
  endif()
  if(pch_SHARED)
    get_property(owner GLOBAL PROPERTY STOCURA_PCH_OWNER_${list})
    if(owner)
      target_precompile_headers(${target} REUSE_FROM ${owner})
      return()
    endif()
    set_property(GLOBAL PROPERTY STOCURA_PCH_OWNER_${list} ${target})
  endif()
  target_precompile_headers(${target} PRIVATE ${STOCURA_PCH_HEADERS_${list}})
endfunction()
