#pragma once

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

#include "core/data/api/api_service.h"
#include "features/home/data/models/home_data.h"

namespace stocura::home {

// Fetches the home reply. Failures pass through unchanged. The operation is
// virtual so the home holder can be driven by a double.
class HomeRepository {
public:
    explicit HomeRepository(std::shared_ptr<ApiService> api);
    virtual ~HomeRepository() = default;

    // The envelope's payload: the home data, or none when the reply has none.
    virtual QCoro::Task<std::optional<HomeData>> fetchHome();

protected:
    // For doubles that answer themselves.
    HomeRepository() = default;

private:
    std::shared_ptr<ApiService> api_;
};

}  // namespace stocura::home
