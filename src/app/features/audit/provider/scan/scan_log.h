#pragma once

#include <QLoggingCategory>

// Frame and tag traces of the scan engines.
Q_DECLARE_LOGGING_CATEGORY(lcScan)
