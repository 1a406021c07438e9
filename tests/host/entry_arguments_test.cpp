// Arguments handed to the entry point, including bytes that are no UTF-8
// (which a started process cannot be given through QProcess).
#include <gtest/gtest.h>

#include "entry_arguments.h"

namespace {

std::vector<std::string> collect(std::vector<const char*> argv) {
    return stocura::host::collectEntryArguments(static_cast<int>(argv.size()), const_cast<char**>(argv.data()));
}

TEST(EntryArguments, ProgramNameIsDroppedAndTheRestKeepsItsOrder) {
    EXPECT_EQ(collect({"stocura"}), std::vector<std::string>{});
    EXPECT_EQ(collect({"stocura", "b", "a", ""}), (std::vector<std::string>{"b", "a", ""}));
    EXPECT_EQ(collect({"stocura", "\xe1\x80\x99\xe1\x80\xbc"}), std::vector<std::string>{"\xe1\x80\x99\xe1\x80\xbc"});
}

TEST(EntryArguments, InvalidUtf8BecomesAnEmptyTextOthersAreKept) {
    const std::vector<std::string> expected{"ok", "", "", "", "last"};
    EXPECT_EQ(collect({"stocura", "ok", "bad\xff", "\xed\xa0\x80" /* encoded surrogate */, "\xc0\xaf" /* overlong */,
                       "last"}),
              expected);
}

}  // namespace
