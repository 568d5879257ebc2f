// A GUID's 16 bytes in the order its text writes them, with SSE2, where the processor has it
// (every x86-64): what the forms and the finder use to write and read 32 hex digits at once.
#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#define MORVIK_HEX_SSE2 1
#include <emmintrin.h>

namespace morvik::hex_sse2 {

// x86 keeps Data1, Data2 and Data3 least significant byte first, and a text writes them most
// significant first: the bytes of each 16-bit lane swap, then Data1's two lanes, and Data4 stays
// as it is. The same swap turns the text's order back into the stored one.
inline __m128i SwapFieldBytes(__m128i bytes) {
    const __m128i laneSwapped = _mm_or_si128(_mm_slli_epi16(bytes, 8), _mm_srli_epi16(bytes, 8));
    const __m128i fieldsSwapped = _mm_shufflelo_epi16(laneSwapped, _MM_SHUFFLE(3, 2, 0, 1));
    const __m128i firstHalf = _mm_set_epi32(0, 0, -1, -1);
    return _mm_or_si128(_mm_and_si128(firstHalf, fieldsSwapped),
                        _mm_andnot_si128(firstHalf, bytes));
}

}  // namespace morvik::hex_sse2

#endif
