#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the reader link and its frame codec.
Q_DECLARE_LOGGING_CATEGORY(lcReader)
