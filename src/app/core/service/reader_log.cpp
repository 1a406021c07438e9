/*
 * Defines the reader link's logging category, named stocura.reader.
 */
#include "core/service/reader_log.h"

Q_LOGGING_CATEGORY(lcReader, "stocura.reader")
