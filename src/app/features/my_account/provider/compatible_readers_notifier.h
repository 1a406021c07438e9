#pragma once

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

#include "async/alive_token.h"
#include "features/my_account/data/repo/compatible_reader_repository.h"
#include "features/my_account/provider/compatible_readers_state.h"
#include "state/state_notifier.h"

namespace stocura {

// The catalogue of compatible readers; kept for the run (it is the same for
// every user). Nothing raises: failures are stored as text.
class CompatibleReadersNotifier : public StateNotifier<CompatibleReadersState> {
public:
    explicit CompatibleReadersNotifier(std::shared_ptr<CompatibleReaderRepository> repository);

    QCoro::Task<> load(bool silent = false);
    QCoro::Task<> refresh();
    // The fetched reader (also put in place of its namesakes in the list),
    // or none on failure.
    QCoro::Task<std::optional<CompatibleReader>> fetchDetail(int id);

private:
    std::shared_ptr<CompatibleReaderRepository> repository_;
    AliveToken alive_;
};

}  // namespace stocura
