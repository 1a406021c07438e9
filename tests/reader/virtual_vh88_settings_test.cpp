// The simulated reader keeps what it is told and reports it back.
#include "core/service/vh88_device_service.h"
#include "reader_link_fixture.h"

namespace stocura::testing {
namespace {

// Connects to the simulated reader. ask then sends one frame through the link and returns the
// single reply's data; this sub_ is separate from the fixture's private one.
class VirtualReaderSettings : public ReaderLinkTest {
protected:
    void SetUp() override {
        connectNow();
        advance(1000ms);  // the link's own TID/USER-off frames
        // Subscribed only after the setup traffic, so replies holds nothing but answers to ask.
        sub_ = link->rawNotificationStream().listen([this](const QByteArray& b) { replies.append(b); });
    }
    // Sends a frame and returns the reply's data (after CMD), "F4:" for an error.
    QString ask(QByteArray frame) {
        replies.clear();
        EXPECT_EQ(runToEnd(link->sendCommand(std::move(frame))), nullptr);
        // Advances 50 ms more before counting, so a reply that arrives after the send task
        // finishes is still caught.
        advance(50ms);
        // A wrong count comes back as text, so the comparison shows it.
        if (replies.size() != 1) return QStringLiteral("<%1 replies>").arg(replies.size());
        const QByteArray& r = replies[0];
        // Drops the head, length and command bytes and the final checksum; for example, F0 03 02
        // 00 0B gives "00".
        const QString data = QString::fromLatin1(r.mid(3, r.size() - 4).toHex(' ').toUpper());
        return static_cast<quint8>(r[0]) == 0xF4 ? QStringLiteral("F4:") + data : data;
    }
    QList<QByteArray> replies;
    Subscription sub_;
};

using S = VH88DeviceService;

TEST_F(VirtualReaderSettings, ReadRepliesCarryTheWrittenValuesAndFactoryResetRestores) {
    EXPECT_EQ(ask(S::setPowerCommand(21)), QStringLiteral("00"));
    EXPECT_EQ(ask(S::setFilterCommand(true)), QStringLiteral("00"));
    EXPECT_EQ(ask(S::setInventoryIntervalCommand(40)), QStringLiteral("00"));
    EXPECT_EQ(ask(S::setTidUserParamCommand(3, 0, 5, true)), QStringLiteral("00"));
    EXPECT_EQ(ask(S::setTidUserParamCommand(2, 1, 7, false)), QStringLiteral("00"));
    EXPECT_EQ(ask(S::buildCommandPacket(0x0A, {25})), QStringLiteral("00"));
    EXPECT_EQ(ask(S::switchToScanCodeCommand()), QStringLiteral("00"));
    EXPECT_EQ(ask(S::setTimeCommand(QDateTime(QDate(2025, 6, 30), QTime(14, 5, 9)))), QStringLiteral("00"));

    EXPECT_EQ(ask(S::getFilterCommand()), QStringLiteral("01"));
    // Power 21 and interval 40 come back as 15 and 28 hex, and the 25 sent by raw command 0x0A
    // comes back as 19.
    EXPECT_EQ(ask(S::getWorkingParamsCommand()), QStringLiteral("15 28 01 01 19"));
    EXPECT_EQ(ask(S::getInventoryIntervalCommand()), QStringLiteral("28"));
    // Read back in the order area, enable, start, count, unlike the argument order start, area,
    // count, enable.
    EXPECT_EQ(ask(S::getTidUserParamCommand(0)), QStringLiteral("00 01 03 05"));
    EXPECT_EQ(ask(S::getTidUserParamCommand(1)), QStringLiteral("01 00 02 07"));
    EXPECT_EQ(ask(S::getTimeCommand()), QStringLiteral("19 06 1E 0E 05 09"));

    EXPECT_EQ(ask(S::restoreFactoryCommand()), QStringLiteral("00"));
    EXPECT_EQ(ask(S::getWorkingParamsCommand()), QStringLiteral("1A 05 01 00 0A"));
    EXPECT_EQ(ask(S::getTidUserParamCommand(0)), QStringLiteral("00 00 00 06"));
    EXPECT_EQ(ask(S::getTidUserParamCommand(1)), QStringLiteral("01 00 00 04"));
    // left(11) keeps only the first four bytes, so minutes and seconds are not compared.
    EXPECT_EQ(ask(S::getTimeCommand()).left(11), QStringLiteral("19 06 1E 0E")) << "the clock runs on";
}

TEST_F(VirtualReaderSettings, ScriptedErrorReplyPerCommandChangesNothing) {
    reader->setErrorReply(0x04, 0x07);
    EXPECT_EQ(ask(S::setPowerCommand(12)), QStringLiteral("F4:07"));
    // The refused set leaves the power at 30.
    EXPECT_EQ(reader->power(), 30);
    EXPECT_EQ(ask(S::getFilterCommand()), QStringLiteral("00")) << "other commands answer as usual";
    reader->clearErrorReply(0x04);
    EXPECT_EQ(ask(S::setPowerCommand(12)), QStringLiteral("00"));
    EXPECT_EQ(reader->power(), 12);
    // A raw frame with count 0 bypasses the builder's 1 to 8 check, and the reader answers F4 with
    // 02.
    EXPECT_EQ(ask(S::buildCommandPacket(0x15, {0, 1, 0, 0})), QStringLiteral("F4:02")) << "count 0";
}

}  // namespace
}  // namespace stocura::testing
