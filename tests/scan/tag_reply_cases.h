/*
 * tagReplyCases returns a new vector on each call, built from the frame helpers of reply_frames.h.
 * Its rows cover framing (split and joined replies, leading and in-between junk, bad checksum or
 * length), replies that carry no tag, and the resolution of reads against expected codes. In each
 * row, tags lists the codes in the order of the reads that give them.
 */
#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

#include "reply_frames.h"

namespace stocura::testing {

// Notifications from the reader and the tags the scan engine must publish
// for them, given these expected codes. Rows marked "mended" give what the
// engine does beyond reading the length byte alone. Used for the engine fed
// directly and for the engine behind the simulated reader and the link.
struct TagReplyCase {
    // Row label, for use in traces.
    const char* name;
    // Empty means no expected codes, and every read then stands for itself.
    QStringList expected;
    // One entry per delivery. A reply may span two entries, and one entry may hold several
    // replies.
    std::vector<QByteArray> notifications;
    // Upper-case hex codes after resolution. Empty when the row must publish nothing.
    QStringList tags;
};

inline std::vector<TagReplyCase> tagReplyCases() {
    const QByteArray aabbccdd = tagReply({0xAA, 0xBB, 0xCC, 0xDD});
    QByteArray badLength = tagReply({0xAA, 0xBB});
    // Only byte 1 of the frame is changed. The row that uses it appends 60 zero bytes, so the
    // claimed length can be reached and would cover the two replies behind.
    badLength[1] = char(0x40);  // claims 66 bytes
    // In the expected-code rows, 8069 lies inside the first code, AAE28069, and so resolves to it.
    // E280 also resolves to it and counts once. After 0102 completes the list {"0102"}, the 0304
    // behind it is not published.
    return {
        {"a reply gives its code", {}, {aabbccdd}, {"AABBCCDD"}},
        {"a reply split over two notifications", {}, {aabbccdd.left(4), aabbccdd.mid(4)}, {"AABBCCDD"}},
        {"two replies in one notification", {}, {tagReply({0x01, 0x02}) + tagReply({0x03, 0x04})}, {"0102", "0304"}},
        {"bytes before the reply are dropped", {}, {bytes({0x12, 0x34}) + aabbccdd}, {"AABBCCDD"}},
        {"junk between replies is dropped",
         {},
         {tagReply({0x01, 0x02}) + bytes({0x00, 0x11, 0x22, 0x33}) + tagReply({0x03, 0x04}), bytes({0x7F})},
         {"0102", "0304"}},
        {"error replies add nothing", {}, {replyFrame(0xF4, 0xE1, {0x07}), bytes({0xF4, 0x01, 0x0B})}, {}},
        {"a success reply of another command adds nothing", {}, {replyFrame(0xF0, 0x18, {0x01, 0x02})}, {}},
        {"contained read resolves to the first expected code",
         {"AAE28069", "E2806915"},
         {tagReply({0x80, 0x69})},
         {"AAE28069"}},
        {"containing read resolves to the expected code",
         {"AAE28069", "E2806915"},
         {tagReply({0x30, 0x00, 0xE2, 0x80, 0x69, 0x15, 0xAB})},
         {"E2806915"}},
        {"repeats and reads resolving to one code count once",
         {"AAE28069"},
         {tagReply({0x80, 0x69}), tagReply({0xAA, 0xE2, 0x80, 0x69}), tagReply({0xE2, 0x80})},
         {"AAE28069"}},
        {"unknown reads are kept beside the expected ones",
         {"0102"},
         {tagReply({0x0A, 0x0B}) + tagReply({0x01, 0x02})},
         {"0A0B", "0102"}},
        {"nothing after every expected code was read",
         {"0102"},
         {tagReply({0x01, 0x02}) + tagReply({0x03, 0x04})},
         {"0102"}},
        {"mended: any checksum byte no longer passes",
         {},
         {replyFrame(0xF0, 0xE1, {0xAA, 0xBB, 0xCC, 0xDD}, 0x55)},
         {}},
        {"mended: a bad frame does not hide the next",
         {},
         {replyFrame(0xF0, 0xE1, {0xAA, 0xBB}, 0x00) + tagReply({0x01, 0x02})},
         {"0102"}},
        {"mended: a bad length byte does not swallow the replies behind it",
         {},
         {badLength + tagReply({0x01, 0x02}) + tagReply({0x03, 0x04}) + QByteArray(60, char(0x00))},
         {"0102", "0304"}},
        {"mended: the status byte reply 00 is no tag", {"1100"}, {tagReply({0x00})}, {}},
        {"mended: the status byte reply 00 is no tag without expected codes", {}, {tagReply({0x00})}, {}},
    };
}

}  // namespace stocura::testing
