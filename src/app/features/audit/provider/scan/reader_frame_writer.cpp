/*
 * Hands checksum and command-frame building to the vh88 frame helpers, so these frames follow that
 * protocol's layout.
 */
#include "features/audit/provider/scan/reader_frame_writer.h"

#include "reader_protocol/vh88_frame.h"

namespace stocura::reader_frames {

std::uint8_t twosComplementSum(const QByteArray& bytes) { return vh88::checksum(bytes.cbegin(), bytes.cend()); }

QByteArray buildCmd(int cmd, std::initializer_list<int> data) { return vh88::commandFrame(cmd, data); }

}  // namespace stocura::reader_frames
