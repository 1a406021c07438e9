#pragma once

#include <optional>
#include <qcoro/qcorotask.h>

#include "features/home/data/models/home_data.h"

namespace stocura::home {

// Fetches the home reply. Failures pass through unchanged. The operation is
// virtual so the home holder can be driven by a double.
class HomeRepository {
public:
    virtual ~HomeRepository() = default;

    // The envelope's payload: the home data, or none when the reply has none.
    virtual QCoro::Task<std::optional<HomeData>> fetchHome() = 0;
};

}  // namespace stocura::home
