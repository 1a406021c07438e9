/*
 * Compares the codes read with the stocks of a stock taking, every code trimmed and lower-cased
 * first: a selected stock is matched or missing as its code was read or not, an unselected stock
 * that was read is exceeded, and each read code that matches no stock is kept once as unknown.
 */
#include "audit/result_rule.h"

#include <unordered_set>

#include "audit/selection.h"
#include "text/trimmed.h"

namespace stocura::standin {

const char* statusText(ResultStatus status) {
    switch (status) {
    case ResultStatus::Matched:
        return "matched";
    case ResultStatus::Missing:
        return "missing";
    case ResultStatus::Exceeded:
        return "exceeded";
    }
    return "missing";
}

RuleOutcome applyResultRule(const std::vector<RuleStock>& stocks, const std::vector<std::string>& reads) {
    std::unordered_set<std::string> read;
    for (const auto& code : reads)
        if (auto normal = normalizeCode(code); !normal.empty()) read.insert(std::move(normal));
    std::unordered_set<std::string> known;
    RuleOutcome out;
    for (size_t i = 0; i < stocks.size(); ++i) {
        const std::string code = normalizeCode(stocks[i].rfid);
        // Unselected stocks count as known too, so their reads become exceeded items rather than
        // unknown codes; a blank RFID never matches.
        if (!code.empty()) known.insert(code);
        const bool wasRead = !code.empty() && read.count(code) > 0;
        if (stocks[i].selected)
            out.items.push_back({i, wasRead ? ResultStatus::Matched : ResultStatus::Missing});
        else if (wasRead)
            out.items.push_back({i, ResultStatus::Exceeded});
    }
    std::unordered_set<std::string> listed;
    for (const auto& code : reads) {
        const std::string normal = normalizeCode(code);
        // insert reports false for a repeat, so a code read twice is listed once, in its first
        // spelling, trimmed.
        if (normal.empty() || known.count(normal) || !listed.insert(normal).second) continue;
        out.unknown.push_back(trimmed(code));
    }
    return out;
}

}  // namespace stocura::standin
