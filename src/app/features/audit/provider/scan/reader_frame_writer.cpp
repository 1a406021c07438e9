#include "features/audit/provider/scan/reader_frame_writer.h"

namespace stocura::reader_frames {

std::uint8_t twosComplementSum(const QByteArray& bytes) {
    unsigned sum = 0;
    for (const char b : bytes) sum += static_cast<std::uint8_t>(b);
    return static_cast<std::uint8_t>(-sum & 0xFF);
}

QByteArray buildCmd(int cmd, std::initializer_list<int> data) {
    QByteArray frame;
    frame.reserve(static_cast<qsizetype>(data.size()) + 4);
    frame.append(char(0x40));
    frame.append(static_cast<char>((static_cast<int>(data.size()) + 2) & 0xFF));
    frame.append(static_cast<char>(cmd & 0xFF));
    for (const int d : data) frame.append(static_cast<char>(d & 0xFF));
    frame.append(static_cast<char>(twosComplementSum(frame)));
    return frame;
}

}  // namespace stocura::reader_frames
