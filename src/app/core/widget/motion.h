#pragma once

namespace stocura {

// Entrance animations (sheets sliding in, spinners turning) can be switched
// off: tests and screenshots then see the final layout at once.
bool animationsEnabled();
void setAnimationsEnabled(bool enabled);

}  // namespace stocura
