// libFuzzer entry for the reader reply parser: any bytes, no crash, no read
// past the input.
#include <QByteArray>

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>

#include "core/service/vh88_device_service.h"

// Diagnostics (a checksum mismatch, every reply) would cost far more than the
// code under test: the program's categories are silenced once.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLoggingCategory::setFilterRules(QStringLiteral("stocura.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)stocura::VH88DeviceService::parseResponse(input);
    (void)stocura::VH88DeviceService::parseVersionResponse(input);
    return 0;
}
