#pragma once

#include "features/home/provider/home_notifier.h"
#include "state/provider.h"

namespace stocura {

// The one home holder, over the one home repository; both live for the run.
extern const Provider<HomeNotifier> homeProvider;

}  // namespace stocura
