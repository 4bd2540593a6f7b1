// The board reader as a fuzz target: any bytes give a board or a reason, never a crash or a hang,
// and a board it accepts is written back to the same board.

#include <cstdint>
#include <cstdlib>

#include "files/sessionfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fretloom::files;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ReadResult read = ParseSession(bytes);
    if (!read.session) {
        if (read.error.isEmpty())
            std::abort();
        return 0;
    }
    const ReadResult again = ParseSession(WriteSession(*read.session));
    if (!again.session || !(*again.session == *read.session))
        std::abort();
    return 0;
}
