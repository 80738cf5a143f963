#pragma once

/// Marks a pixel loop: it is compiled for each generation of x86 vector units, and the best one is chosen at start.
/// No exception may leave such a function.
#if defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define ARVO_VECTORIZED __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"), flatten))
/// The newest generation that such a function is compiled for, and chosen on where the processor has it.
#define ARVO_VECTORIZED_FOR_X86_64_V4 1
#else
#define ARVO_VECTORIZED
#endif
