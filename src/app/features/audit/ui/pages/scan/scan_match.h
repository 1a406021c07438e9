#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/data/models/scan/scanned_tag_list.h"
#include "state/provider.h"

namespace stocura {

// Posts the tags of an audit as a scan and opens its results ("/match-items")
// over the scan page. `context` is a widget of the screen asking: feedback
// and navigation stop when it has gone meanwhile. Never raises.
QCoro::Task<> handleMatchPressed(QWidget* context, ProviderContainer& container, ScannedTagList scannedTags,
                                 AuditScanArgs args);

}  // namespace stocura
