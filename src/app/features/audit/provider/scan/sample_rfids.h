/*
 * Supplies the fixed tag codes a simulated scan reads when no expected codes are set, built fresh
 * on each call as twelve hexadecimal texts already in the normalised alphabet.
 */
#pragma once

#include <QStringList>

namespace stocura {

// The twelve codes a demo run reads, in order.
inline QStringList sampleRfids() {
    // The simulation steps through these by position, so this order is the order of reads.
    return {
        QStringLiteral("E28069152000600DCB63EC56"), QStringLiteral("E28069152000700F2F95C925"),
        QStringLiteral("E28069152000600DCB659856"), QStringLiteral("E28069152000700F2F95B125"),
        QStringLiteral("E28069152000600F2F95A125"), QStringLiteral("E28069152000600F03C91518"),
        QStringLiteral("E28069152000600F03C9AD18"), QStringLiteral("E28069152000600F03C91D19"),
        QStringLiteral("E28069152000700F03C89519"), QStringLiteral("E28069152000600F03C86D19"),
        QStringLiteral("E28069152000600F2F97D524"), QStringLiteral("E28069152000600F2F955125"),
    };
}

}  // namespace stocura
