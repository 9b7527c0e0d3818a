// Arbitrary stored passwords: deciphering never fails and never reads outside its input.
#include "CodePage.h"
#include "uEncripta.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const QString stored
        = CodePage::fromWindows1252(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    Desencripta(kPassphrase, stored, data[0] % 4);
    return 0;
}
