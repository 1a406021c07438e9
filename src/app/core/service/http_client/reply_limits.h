#pragma once

#include <QtGlobal>

namespace stocura {

// The most bytes one reply body may bring. A transfer past its bound is
// aborted and fails with kReplyTooLarge, so a reply that never ends or
// declares gigabytes cannot fill the memory.
namespace ReplyLimits {

// JSON and text: the largest real replies are a page of results (100 rows of
// a few KB at most), a scan's unknown codes and an audit's expected codes
// (well under 100,000 codes of at most 24 digits in the largest lists: a few
// MB). 32 MiB leaves room far beyond that.
inline constexpr qint64 kJson = qint64(32) << 20;
// Images: a photo as the image picker uploads it (a camera JPEG at quality
// 85) is 2-8 MB, 20 MB for the largest sensors.
inline constexpr qint64 kImage = qint64(32) << 20;
// Exported files (a spreadsheet of a whole scan): tens of MB for the largest
// audits.
inline constexpr qint64 kExport = qint64(256) << 20;
// All header lines of one reply together; real replies send a few KB.
// (Below libcurl's own limit of 300 KB, so the failure says what happened.)
inline constexpr qint64 kHeaders = qint64(256) << 10;

}  // namespace ReplyLimits

// The failure text of a reply past its bound.
inline constexpr const char* kReplyTooLarge = "reply too large";

}  // namespace stocura
