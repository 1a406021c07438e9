#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the home tab (imports, template download).
Q_DECLARE_LOGGING_CATEGORY(lcHome)
