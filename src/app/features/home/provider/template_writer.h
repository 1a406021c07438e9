#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace stocura::home {

inline constexpr const char* kTemplateAsset = "assets/svgs/Template.csv";
inline constexpr const char* kTemplateFileName = "Stocura_Template.csv";

// Writes the import template into the first candidate folder that takes it
// (folders are created as needed; a path seen before is skipped) and returns
// the file's path. The file is replaced atomically, so a failed write leaves
// an earlier file whole. When no folder takes it: AppException "No writable
// folder available for template download." with " Last error: " and the last
// folder's error.
QString writeTemplateToWritableDirectory(const QByteArray& bytes, const QStringList& candidateFolders);

}  // namespace stocura::home
