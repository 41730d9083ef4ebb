#pragma once
// Counts heap allocations made anywhere in the process: this file's .cpp replaces the global
// operator new and delete (every form). Benchmarks read the count before and after the code
// they measure.
#include <cstdint>

namespace bench_support {

// Allocations since the process started.
uint64_t AllocCount();
// Bytes asked for since the process started.
uint64_t AllocBytes();

}  // namespace bench_support
