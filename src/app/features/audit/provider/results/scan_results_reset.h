#pragma once

#include "state/provider.h"

namespace stocura::results {

// Puts the results page's five holders (status, location and group
// summaries, scan details, the combined list) back to their initial state
// and clears currentScanIdProvider. Replies still on their way to them are
// dropped. The results page runs it for every new scan id; signing out can
// run it to forget the user's results.
void resetScanResults(ProviderContainer& container);

}  // namespace stocura::results
