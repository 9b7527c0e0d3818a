#pragma once

// The resident memory of this process, as the kernel counts it.
class ResidentMemory {
public:
    static long currentKiB();
};
