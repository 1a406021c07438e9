/*
 * Defines lcHome, the "stocura.home" category the home code logs under.
 */
#include "features/home/provider/home_log.h"

Q_LOGGING_CATEGORY(lcHome, "stocura.home")
