#pragma once

#include <array>

namespace stocura::sim {

// The tag population of the simulated reader that the host registers, as
// EPC hex text. The stand-in service's sample stock list holds all but the
// last one (a test keeps them in step), so an audit of it shows matched,
// missing and unknown items.
inline constexpr std::array<const char*, 5> kSimulatedReaderTags = {
    "E28068940000501234567890", "E28068940000501234567891", "E28068940000501234567892", "E28068940000501234567893",
    "E28068940000501234567894"};

}  // namespace stocura::sim
