#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "features/audit/data/repo/scan_repository.h"
#include "features/audit/provider/results/request_generation.h"
#include "state/state_notifier.h"

namespace stocura::results {

struct ScanState {
    bool isLoading = false;
    std::optional<ScanResponse> response;  // kept until the next creation
    std::optional<QString> error;

    bool operator==(const ScanState&) const = default;
};

// Creates a scan from the codes read during an audit.
class ScanNotifier : public StateNotifier<ScanState> {
public:
    explicit ScanNotifier(std::shared_ptr<ScanRepository> repository);

    // The created scan, or none when the call failed (the text is then in
    // the state's error). Never raises. The caller judges the reply's status.
    QCoro::Task<std::optional<ScanResponse>> createScan(std::int64_t stockTakingId, QList<int> groupIds,
                                                        QList<int> locationIds, std::optional<QString> keyword,
                                                        QStringList rfids);
    // Back to the initial state (sign-out); a creation still on its way
    // then leaves the state alone and gives back none.
    void reset();

private:
    RequestGeneration generation_;
    std::shared_ptr<ScanRepository> repository_;
};

}  // namespace stocura::results
