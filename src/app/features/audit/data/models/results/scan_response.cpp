/*
 * Reads the created scan; both keys are required, and the id is read as a 64-bit integer.
 */
#include "features/audit/data/models/results/scan_response.h"

#include "core/data/json/json_int64.h"

namespace stocura::results {

ScanData ScanData::fromJson(const json::ObjectReader& json) {
    return ScanData{json::requiredInt64Of(json, "id"), json.requiredString("code")};
}

}  // namespace stocura::results
