/*
 * Tests how RFID text is normalised and how TagMatcher resolves reads against a list of expected
 * codes, accepts them once and locks when every expected code is in. Resolution has one reference,
 * naiveResolve: exact code first, then the first expected code that contains the read or is
 * contained in it. NaiveMatcher builds on it to model the whole sequence of setExpected, accept
 * and clear with plain vectors. Table tests pin single cases, and seeded random runs compare
 * TagMatcher, and separately ExpectedRfidIndex, step by step with the models, including reads
 * handed over as raw bytes.
 */
#include "features/audit/provider/scan/tag_matcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "features/audit/provider/scan/rfid_normalizer.h"

namespace stocura::testing {
namespace {

// Separators, spaces and letters beyond F are dropped and a to f are raised. An input with no hex
// digit gives an empty result, for example "ghij-xyz", where h, i and j are not hex digits.
TEST(NormalizeRfid, KeepsUpperCaseHexDigitsOnly) {
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("e2-80 69:15"), QStringLiteral("E2806915")},
        {QStringLiteral("XYZ12"), QStringLiteral("12")},
        {QStringLiteral("  ab\tcd \n"), QStringLiteral("ABCD")},
        {QStringLiteral("ghij-xyz"), QString()},
        {QStringLiteral("ａｂ１ E2"), QStringLiteral("E2")},  // full-width letters are no hex digits
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        // The streamed input names the failing row, because the loop would otherwise report every
        // row under the same line.
        EXPECT_EQ(normalizeRfid(c.in), c.out) << c.in.toStdString();
        EXPECT_EQ(normalizeRfid(c.in).isEmpty(), c.out.isEmpty());
    }
}

// The walk as the rules state it: exact code first, then the first expected
// code (list order) that contains the read or is contained in it.
std::string naiveResolve(const std::vector<std::string>& expected, const std::string& read) {
    if (expected.empty()) return read;
    // The exact match is looked for over the whole list before any containment test. With {"AB12",
    // "12"} and the read "12", the earlier "AB12" contains the read, but "12" is returned.
    if (std::find(expected.begin(), expected.end(), read) != expected.end()) return read;
    for (const auto& e : expected) {
        // Containment counts in either direction, and list order decides. With {"ABCDEF01",
        // "CDEF"} and the read "BCDEF0", the first code contains the read and wins, although the
        // read also contains the second code.
        if (read.find(e) != std::string::npos || e.find(read) != std::string::npos) return e;
    }
    // A read related to no expected code stands for itself, so unknown tags are still recorded
    // under their own code.
    return read;
}

// Each row gets a fresh matcher, so no accepted code carries over. In "status-like read", "00"
// lies inside both codes, and the first, "1100", is chosen.
TEST(TagMatcher, ResolvesReadsAgainstTheExpectedCodes) {
    struct Case {
        const char* name;
        QStringList expected;
        std::string read;
        std::string result;
    };
    const Case cases[] = {
        {"no expected codes: the read itself", {}, "8069", "8069"},
        {"contained in the first", {"AAE28069", "E2806915"}, "8069", "AAE28069"},
        {"contains the second", {"AAE28069", "E2806915"}, "3000E2806915AB", "E2806915"},
        {"exact beats an earlier container", {"AB12", "12"}, "12", "12"},
        {"no relation", {"AAAA", "BBBB"}, "CCCC", "CCCC"},
        {"status-like read", {"1100", "0011"}, "00", "1100"},
        {"list order over length", {"ABCDEF01", "CDEF"}, "BCDEF0", "ABCDEF01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TagMatcher matcher;
        matcher.setExpectedRfids(c.expected);
        EXPECT_EQ(matcher.resolveToExpectedRfid(c.read), c.result);
    }
}

TEST(TagMatcher, ExpectedCodesAreNormalisedWithoutEmptiesOrRepeats) {
    TagMatcher matcher;
    // "ab-12" normalises to "AB12". "" and "zz" normalise to nothing and are dropped. The later
    // "AB12" and "E280" repeat kept codes. The returned list is the kept codes in first-seen
    // order.
    EXPECT_EQ(matcher.setExpectedRfids({"ab-12", "", "zz", "AB12", " e2 80 ", "E280"}), QStringList({"AB12", "E280"}));
}

// Repeats are judged on the resolved code. "8069" is recorded as AAE28069, so the exact AAE28069
// that follows is a duplicate.
TEST(TagMatcher, RepeatsAndTheLock) {
    TagMatcher matcher;
    matcher.setExpectedRfids({"AAE28069", "E2806915"});
    QString recorded;
    EXPECT_EQ(matcher.accept("8069", recorded), TagMatcher::Outcome::accepted);
    EXPECT_EQ(recorded, "AAE28069");
    EXPECT_EQ(matcher.accept("AAE28069", recorded), TagMatcher::Outcome::duplicate);
    EXPECT_EQ(matcher.accept("FFFF", recorded), TagMatcher::Outcome::accepted);
    EXPECT_EQ(recorded, "FFFF");
    // An empty read gets its own outcome and changes nothing, so the lock stays open.
    EXPECT_EQ(matcher.accept("", recorded), TagMatcher::Outcome::empty);
    EXPECT_FALSE(matcher.hasAllExpectedMatched());
    EXPECT_EQ(matcher.accept("3000E2806915AB", recorded), TagMatcher::Outcome::accepted);
    // The unknown FFFF plays no part in the lock. Only the two expected codes have to be accepted.
    EXPECT_TRUE(matcher.hasAllExpectedMatched());
    // Once locked, every read is refused as locked, whatever it would resolve to.
    EXPECT_EQ(matcher.accept("1234", recorded), TagMatcher::Outcome::locked);
    // Clearing empties the accepted set and with it the lock, so the two codes accepted earlier
    // count as new below.
    matcher.clearAccepted();
    EXPECT_FALSE(matcher.hasAllExpectedMatched());
    EXPECT_EQ(matcher.accept("AAE28069", recorded), TagMatcher::Outcome::accepted);
    EXPECT_EQ(matcher.accept("FFFF", recorded), TagMatcher::Outcome::accepted);
}

// The accepted set survives setExpectedRfids, and the lock is worked out again against the new
// list.
TEST(TagMatcher, NewExpectedCodesCountWhatWasAlreadyAccepted) {
    TagMatcher matcher;
    QString recorded;
    ASSERT_EQ(matcher.accept("AB", recorded), TagMatcher::Outcome::accepted);
    ASSERT_EQ(matcher.accept("CD", recorded), TagMatcher::Outcome::accepted);
    // With only "CD" expected, the earlier accept of CD already completes the list.
    matcher.setExpectedRfids({"CD"});
    EXPECT_TRUE(matcher.hasAllExpectedMatched());
    matcher.setExpectedRfids({"AB", "EF"});
    EXPECT_FALSE(matcher.hasAllExpectedMatched());
    // AB stays accepted from before the list change, so reading it again is still a duplicate.
    EXPECT_EQ(matcher.accept("AB", recorded), TagMatcher::Outcome::duplicate);
    EXPECT_EQ(matcher.accept("EF", recorded), TagMatcher::Outcome::accepted);
    EXPECT_TRUE(matcher.hasAllExpectedMatched());
}

// Reads handed over as bytes are told apart as repeats by a mark in the
// memo; marks are reused after a number of clears. Whatever the number of
// clears since a read was last accepted, it must count as new again, also
// when it resolves to an expected code without being it.
TEST(TagMatcher, ReadsCountAgainAfterAnyNumberOfClears) {
    TagMatcher matcher;
    matcher.setExpectedRfids({"E2806915", "00FF"});  // 00FF is never read: no lock
    // The bytes give AAE2806915BB, which contains E2806915, so the read resolves to that expected
    // code.
    const QByteArray containing = QByteArray::fromHex("AAE2806915BB");
    const QByteArray exact = QByteArray::fromHex("E2806915");
    // Twelve bytes give 24 digits, one of the packed lengths the random test below names, and they
    // match neither expected code.
    const QByteArray unknown = QByteArray::fromHex("123456789ABCDEF012345678");
    const auto read = [&](const QByteArray& bytes, QString& recorded) {
        return matcher.acceptBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()),
                                   recorded);
    };
    // Rounds run 1 to 70 clears in a row, so reuse of a mark after any count in that range would
    // show as a false duplicate.
    for (int clears = 1; clears <= 70; ++clears) {
        SCOPED_TRACE(clears);
        QString recorded;
        ASSERT_EQ(read(containing, recorded), TagMatcher::Outcome::accepted);
        EXPECT_EQ(recorded, "E2806915");
        // The exact code and the containing read resolve to the same expected code, so both repeat
        // the first accept.
        ASSERT_EQ(read(exact, recorded), TagMatcher::Outcome::duplicate);
        ASSERT_EQ(read(containing, recorded), TagMatcher::Outcome::duplicate);
        ASSERT_EQ(read(unknown, recorded), TagMatcher::Outcome::accepted);
        EXPECT_EQ(recorded, "123456789ABCDEF012345678");
        ASSERT_EQ(read(unknown, recorded), TagMatcher::Outcome::duplicate);
        // One entry for E2806915 and one for the unknown read. The two aliases of the expected
        // code added nothing.
        EXPECT_EQ(matcher.acceptedCount(), 2u);
        for (int i = 0; i < clears; ++i) matcher.clearAccepted();
        // The expected code alone this time: its alias must not answer for it.
        if (clears % 2 == 0) {
            ASSERT_EQ(read(exact, recorded), TagMatcher::Outcome::accepted);
            // The extra clear leaves the next round starting from an empty set, so its first read
            // must be accepted again.
            matcher.clearAccepted();
        }
    }
}

// The rules applied literally: insertion-ordered accepted set, naive walk,
// the lock as a comparison of sets.
class NaiveMatcher {
public:
    // Normalised with normalizeRfidAscii. Empty results and repeats are dropped, and the first
    // position is kept, the same rule the matcher's list test shows.
    void setExpected(const QStringList& rfids) {
        expected_.clear();
        for (const auto& r : rfids) {
            const std::string n = normalizeRfidAscii(r);
            if (!n.empty() && std::find(expected_.begin(), expected_.end(), n) == expected_.end())
                expected_.push_back(n);
        }
    }
    // The lock is checked before emptiness. Both give nullopt, because only accepted or not is
    // compared with TagMatcher.
    std::optional<std::string> accept(const std::string& read) {
        if (locked()) return std::nullopt;
        if (read.empty()) return std::nullopt;
        const std::string r = naiveResolve(expected_, read);
        // The duplicate check uses the resolved code, so different reads that resolve to one
        // expected code count once.
        if (std::find(accepted_.begin(), accepted_.end(), r) != accepted_.end()) return std::nullopt;
        accepted_.push_back(r);
        return r;
    }
    void clear() { accepted_.clear(); }
    // An empty expected list never locks. Otherwise every expected code must be in the accepted
    // set, and accepted unknown codes do not matter.
    bool locked() const {
        if (expected_.empty()) return false;
        return std::all_of(expected_.begin(), expected_.end(), [&](const std::string& e) {
            return std::find(accepted_.begin(), accepted_.end(), e) != accepted_.end();
        });
    }

private:
    std::vector<std::string> expected_;
    std::vector<std::string> accepted_;
};

// Random expected lists and reads over small alphabets (so that codes often
// contain one another), with clears and list changes mixed in. The shapes
// cover short codes, lengths around the memo's packed forms (24 and 32
// digits) and reads handed over as raw bytes.
TEST(TagMatcher, GivesTheResultsOfTheNaiveWalk) {
    struct Shape {
        const char* name;
        const char* alphabet;
        int minLength, maxExpected, maxRead;  // digits; reads as bytes use half
        bool readsAsBytes;
    };
    // A minimum length of 0 lets empty codes and reads occur, exercising the dropped empty codes
    // and the empty outcome. The two-letter alphabets make containment frequent.
    const Shape shapes[] = {
        {"short codes", "AB0", 0, 7, 9, false},
        {"around 24 and 32 digits", "A0", 20, 34, 36, false},
        {"reads as bytes", "A0", 1, 36, 40, true},
    };
    // The fixed seed makes a failing round repeat exactly.
    std::mt19937 rng(7);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const int letters = int(std::strlen(shape.alphabet));
        auto randomCode = [&](int maxLength) {
            std::string s(std::size_t(std::uniform_int_distribution<int>(shape.minLength, maxLength)(rng)), 'A');
            for (auto& c : s) c = shape.alphabet[std::uniform_int_distribution<int>(0, letters - 1)(rng)];
            return s;
        };
        auto randomList = [&] {
            QStringList list;
            // Lists of 0 to 12 codes, so an empty list, which never locks, comes up often.
            const int n = std::uniform_int_distribution<int>(0, 12)(rng);
            for (int i = 0; i < n; ++i) list.append(QString::fromStdString(randomCode(shape.maxExpected)));
            return list;
        };
        for (int round = 0; round < 200; ++round) {
            TagMatcher matcher;
            NaiveMatcher model;
            const QStringList expected = randomList();
            matcher.setExpectedRfids(expected);
            model.setExpected(expected);
            for (int step = 0; step < 60; ++step) {
                // Out of 20 draws, one clears, one replaces the list and the other 18 read.
                const int action = std::uniform_int_distribution<int>(0, 19)(rng);
                if (action == 0) {
                    matcher.clearAccepted();
                    model.clear();
                } else if (action == 1) {
                    const QStringList next = randomList();
                    matcher.setExpectedRfids(next);
                    model.setExpected(next);
                } else {
                    std::string read = randomCode(shape.maxRead);
                    QString recorded;
                    TagMatcher::Outcome outcome;
                    if (shape.readsAsBytes) {
                        // An odd read loses its last digit, so fromHex sees whole bytes. The model
                        // gets the shortened text too. The alphabet "A0" holds only upper-case hex
                        // digits, so the bytes stand for that same text.
                        if (read.size() % 2) read.pop_back();
                        const QByteArray raw = QByteArray::fromHex(QByteArray::fromStdString(read));
                        outcome = matcher.acceptBytes(reinterpret_cast<const std::uint8_t*>(raw.constData()),
                                                      std::size_t(raw.size()), recorded);
                    } else {
                        outcome = matcher.accept(read, recorded);
                    }
                    const bool accepted = outcome == TagMatcher::Outcome::accepted;
                    const auto expectedResult = model.accept(read);
                    // duplicate, empty and locked all count as "not accepted" here, matching the
                    // model's nullopt.
                    ASSERT_EQ(accepted, expectedResult.has_value()) << "round " << round << " read " << read;
                    if (accepted) {
                        ASSERT_EQ(recorded.toStdString(), *expectedResult);
                    }
                }
                // The lock is compared after every step, clears and list changes included.
                ASSERT_EQ(matcher.hasAllExpectedMatched(), model.locked());
            }
        }
    }
}

// Reads shorter and longer than the codes, over small alphabets and lists
// long enough that the index's buckets hold many codes. Half the reads are
// cut out of an expected code (or wrap one), so containment is common even
// where random texts would rarely meet.
TEST(ExpectedRfidIndex, ResolvesLikeTheNaiveWalk) {
    struct Shape {
        const char* name;
        const char* alphabet;
        int minCode, maxCode;  // digits of the expected codes
        int minRead, maxRead;  // digits of the random reads
        int maxCodes;
    };
    const Shape shapes[] = {
        {"short codes, reads around their length", "AB0C", 1, 10, 1, 12, 30},
        {"reads shorter than the codes", "A0", 12, 40, 1, 40, 400},
        {"reads shorter than the codes, four letters", "AB01", 20, 32, 1, 24, 400},
        {"reads longer than the codes", "A0", 1, 10, 10, 40, 200},
        {"mixed lengths", "0F", 1, 64, 1, 70, 300},
    };
    std::mt19937 rng(11);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const int letters = int(std::strlen(shape.alphabet));
        auto randomCode = [&](int minLength, int maxLength) {
            std::string s(std::size_t(std::uniform_int_distribution<int>(minLength, maxLength)(rng)), 'A');
            for (auto& c : s) c = shape.alphabet[std::uniform_int_distribution<int>(0, letters - 1)(rng)];
            return s;
        };
        for (int round = 0; round < 60; ++round) {
            std::vector<std::string> codes;
            // At least one code is drawn, which the modulo at the derived reads relies on.
            const int n = std::uniform_int_distribution<int>(1, shape.maxCodes)(rng);
            for (int i = 0; i < n; ++i) codes.push_back(randomCode(shape.minCode, shape.maxCode));
            std::vector<std::string> unique;
            for (const auto& c : codes)
                if (std::find(unique.begin(), unique.end(), c) == unique.end()) unique.push_back(c);
            ExpectedRfidIndex index;
            index.assign(codes);  // repeats are dropped, first position wins
            ASSERT_EQ(index.size(), unique.size());
            for (int i = 0; i < 80; ++i) {
                std::string read = randomCode(shape.minRead, shape.maxRead);
                // On even steps a shorter read is replaced by a slice of a random code, and a
                // longer read gets the code written over part of it. For example, the code "A0A"
                // written into a 5-digit read at an offset from 0 to 2.
                if (i % 2 == 0) {
                    const std::string& code = codes[std::size_t(rng()) % codes.size()];
                    if (read.size() < code.size()) {
                        read = code.substr(std::size_t(rng()) % (code.size() - read.size() + 1), read.size());
                    } else {
                        read.replace(std::size_t(rng()) % (read.size() - code.size() + 1), code.size(), code);
                    }
                }
                // A negative position means no code matched, and the read then stands for itself,
                // as in naiveResolve.
                const int position = index.resolve(read);
                const std::string got = position < 0 ? read : std::string(index.code(position));
                // The model is given the deduplicated list, because the index dropped the repeats
                // and kept the first positions.
                ASSERT_EQ(got, naiveResolve(unique, read)) << "round " << round << " read " << read;
            }
        }
    }
}

}  // namespace
}  // namespace stocura::testing
