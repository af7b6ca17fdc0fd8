/*
 * Takes the kernel's page count for this process on Linux; other systems get 0.
 */
#include "platform/app/process_memory.h"

#include <cstdio>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace pm {

long residentKiB() {
#if defined(__linux__)
    // statm's second field: resident pages.
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    // With 4096-byte pages the factor is 4, so 250 pages give 1000.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
#else
    return 0;
#endif
}

}  // namespace pm
