// The sample stock list and the simulated reader's tags stay in step: an
// audit of the whole list has matched, missing and unknown items, an audit
// of one location also exceeding ones.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "audit/result_rule.h"
#include "import/csv_reader.h"
#include "sim/simulated_reader_tags.h"
#include "standin_service/standin_service.h"

using namespace stocura;
using namespace stocura::standin;

TEST(SampleStockList, HoldsTheSimulatedReaderTagsButTheLast) {
    std::ifstream in(StandinService::sampleStockListFile(), std::ios::binary);
    ASSERT_TRUE(in.good());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const CsvTable table = readCsv(bytes.str());
    // The columns of the application's import template.
    EXPECT_EQ(table.headers, (std::vector<std::string>{"RFID code", "Stock code", "Name", "Group", "Location",
                                                       "Image URL", "Sold out"}));
    const std::vector<std::string> reads(sim::kSimulatedReaderTags.begin(), sim::kSimulatedReaderTags.end());

    auto audit = [&](const std::string& location) {
        std::vector<RuleStock> stocks;
        for (const auto& row : table.rows) stocks.push_back({row[0], location.empty() || row[4] == location});
        const RuleOutcome outcome = applyResultRule(stocks, reads);
        std::map<ResultStatus, int> counts;
        for (const auto& item : outcome.items) ++counts[item.status];
        return std::make_pair(counts, outcome.unknown);
    };
    auto [whole, unknownOfWhole] = audit("");
    EXPECT_EQ(whole[ResultStatus::Matched], static_cast<int>(reads.size()) - 1);
    EXPECT_GT(whole[ResultStatus::Missing], 0);
    EXPECT_EQ(whole[ResultStatus::Exceeded], 0);
    EXPECT_EQ(unknownOfWhole, std::vector<std::string>{reads.back()});

    auto [oneLocation, unknownOfOne] = audit(table.rows.front()[4]);
    EXPECT_GT(oneLocation[ResultStatus::Matched], 0);
    EXPECT_GT(oneLocation[ResultStatus::Missing], 0);
    EXPECT_GT(oneLocation[ResultStatus::Exceeded], 0);
    EXPECT_EQ(unknownOfOne.size(), 1u);
}
