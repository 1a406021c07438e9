#pragma once

#include <string>
#include <vector>

namespace stocura::standin {

// The result rule stated at the top of standin_service.h.
enum class ResultStatus { Matched, Missing, Exceeded };

// "matched", "missing", "exceeded": the status texts of result items.
const char* statusText(ResultStatus status);

struct RuleStock {
    std::string rfid;
    bool selected = false;
};

struct RuleItem {
    size_t stock = 0;  // index into the stocks given
    ResultStatus status = ResultStatus::Missing;
};

struct RuleOutcome {
    std::vector<RuleItem> items;       // in stock order; unselected unread stocks are left out
    std::vector<std::string> unknown;  // trimmed, once each, in reading order
};

// stocks: every stock of the stock taking, in list order, marked when selected.
RuleOutcome applyResultRule(const std::vector<RuleStock>& stocks, const std::vector<std::string>& reads);

}  // namespace stocura::standin
