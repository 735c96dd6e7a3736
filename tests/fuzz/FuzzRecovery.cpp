// Feeds arbitrary bytes to the recovery file's reader. Whatever it takes must
// be a state the editor can use: written again it reads back the same, and
// the window it holds can be built.

#include "Recovery.h"

#include "WindowState.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fenster;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<RecoveredDocument> read = ReadRecoveryText(bytes);
    if (!read)
        return 0;
    const std::optional<RecoveredDocument> again = ReadRecoveryText(RecoveryText(*read));
    if (!again || !(again->state == read->state) || again->documentName != read->documentName
        || again->hostFile != read->hostFile)
        std::abort();
    (void)BuildWindow(read->state.model);
    return 0;
}
