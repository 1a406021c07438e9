#include "entry_arguments.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace stocura::host {

namespace {
// The engine takes UTF-8 texts: an argument that is not valid UTF-8 is
// handed on as an empty text rather than as bytes the application cannot read.
std::string utf8OrEmpty(const char* arg) {
    if (!arg) return {};
    const QByteArrayView bytes(arg);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(decoder(bytes));
    if (decoder.hasError()) return {};
    return std::string(arg);
}
}  // namespace

std::vector<std::string> collectEntryArguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(utf8OrEmpty(argv[i]));
    return args;
}

}  // namespace stocura::host
