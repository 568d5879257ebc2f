// The bytes the pre-filter stops at, gathered once from the lexer's own (comments and literals)
// and from the needles of the convention table's rows, in the three shapes the byte search
// compares: single bytes, a byte with one of a few bytes after it, and three letters in any case.
#pragma once

#include <cstddef>
#include <string_view>

#include "finder/byte_classes.h"
#include "finder/convention_table.h"

namespace morvik {

struct PreFilterNeedles {
    static constexpr std::size_t kMaxBytes = 8;
    static constexpr std::size_t kMaxPairs = 2;
    static constexpr std::size_t kMaxNext = 4;
    static constexpr std::size_t kMaxWords = 6;

    struct Pair {
        char first = 0;
        char next[kMaxNext] = {};
        std::size_t nextCount = 0;
    };
    struct Word {
        char letters[3] = {};
    };

    char bytes[kMaxBytes] = {};
    std::size_t byteCount = 0;
    Pair pairs[kMaxPairs] = {};
    std::size_t pairCount = 0;
    Word words[kMaxWords] = {};
    std::size_t wordCount = 0;
};

namespace needles_detail {

constexpr bool SameWord(const PreFilterNeedles::Word& word, std::string_view letters) {
    return word.letters[0] == letters[0] && word.letters[1] == letters[1] &&
           word.letters[2] == letters[2];
}

// Three lower-case letters: setting bit 5 of a byte makes it one only if it is one in either case.
constexpr bool IsWordNeedle(std::string_view text) {
    if (text.size() != 3) return false;
    for (char c : text) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

constexpr void AddWord(PreFilterNeedles& needles, std::string_view letters) {
    if (!IsWordNeedle(letters)) throw "a word needle is three lower-case letters";
    for (std::size_t k = 0; k < needles.wordCount; ++k) {
        if (SameWord(needles.words[k], letters)) return;
    }
    if (needles.wordCount == PreFilterNeedles::kMaxWords) throw "too many word needles";
    PreFilterNeedles::Word& word = needles.words[needles.wordCount++];
    for (std::size_t k = 0; k < 3; ++k) word.letters[k] = letters[k];
}

constexpr void AddByte(PreFilterNeedles& needles, char c) {
    if (needles.byteCount == PreFilterNeedles::kMaxBytes) throw "too many byte needles";
    needles.bytes[needles.byteCount++] = c;
}

constexpr void AddPair(PreFilterNeedles& needles, char first, std::string_view next) {
    if (needles.pairCount == PreFilterNeedles::kMaxPairs ||
        next.size() > PreFilterNeedles::kMaxNext) {
        throw "too many pair needles";
    }
    PreFilterNeedles::Pair& pair = needles.pairs[needles.pairCount++];
    pair.first = first;
    for (char c : next) pair.next[pair.nextCount++] = c;
}

constexpr PreFilterNeedles MakePreFilterNeedles() {
    PreFilterNeedles needles;
    for (char c : kCommentAndLiteralBytes) AddByte(needles, c);
    for (const ConventionRow& row : kConventionRows) {
        for (std::size_t k = 0; k < row.wordCount; ++k) AddWord(needles, row.words[k].needle);
        if (row.needle.text.empty()) continue;
        if (row.needle.text.size() != 1) throw "a byte needle is one byte";
        if (row.needle.next.empty()) {
            AddByte(needles, row.needle.text[0]);
        } else {
            AddPair(needles, row.needle.text[0], row.needle.next);
        }
    }
    return needles;
}

}  // namespace needles_detail

inline constexpr PreFilterNeedles kPreFilterNeedles = needles_detail::MakePreFilterNeedles();

// Whether a byte is one the pre-filter may stop at by itself or as a pair's first: the lexer
// handles each such byte as an event.
inline constexpr bool IsNeedleByte(char c) {
    for (std::size_t k = 0; k < kPreFilterNeedles.byteCount; ++k) {
        if (kPreFilterNeedles.bytes[k] == c) return true;
    }
    for (std::size_t k = 0; k < kPreFilterNeedles.pairCount; ++k) {
        if (kPreFilterNeedles.pairs[k].first == c) return true;
    }
    return false;
}

}  // namespace morvik
