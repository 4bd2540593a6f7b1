#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

// The twelve pitch classes and sets of them: one type for selections, scales and offsets.
namespace fretloom::music {

// 0 = Ab, 1 = A, ... 11 = G; one semitone apart, wrapping after G. Also the note lists' positions.
using NoteIndex = int;

inline constexpr int kNoteCount = 12;
inline constexpr NoteIndex kLastNote = kNoteCount - 1;

// Non-negative remainder: Mod12(-1) is 11, not -1.
constexpr int Mod12(int x) { return ((x % kNoteCount) + kNoteCount) % kNoteCount; }

// True for 0..11: the notes of a list with something selected.
constexpr bool IsNote(int n) { return n >= 0 && n <= kLastNote; }

// The note d semitones above n.
constexpr NoteIndex NoteAbove(NoteIndex n, int d) { return Mod12(n + d); }

// A set of pitch classes (or of offsets 0..11 from some note), as twelve bits. Members given
// outside 0..11 are taken modulo 12, so NoteSet{key + d} names the note d above the key.
class NoteSet {
public:
    constexpr NoteSet() = default;
    constexpr NoteSet(std::initializer_list<int> notes)
    {
        for (int n : notes)
            m_bits = static_cast<std::uint16_t>(m_bits | Bit(n));
    }
    // Bit d stands for member d; bits above 11 are dropped.
    static constexpr NoteSet FromBits(unsigned bits)
    {
        NoteSet s;
        s.m_bits = static_cast<std::uint16_t>(bits & kAllBits);
        return s;
    }
    static constexpr NoteSet All() { return FromBits(kAllBits); }

    constexpr std::uint16_t Bits() const { return m_bits; }
    constexpr bool Contains(int n) const { return (m_bits & Bit(n)) != 0; }
    constexpr int Count() const { return std::popcount(m_bits); }
    constexpr bool Empty() const { return m_bits == 0; }
    constexpr bool IsSubsetOf(NoteSet other) const { return (m_bits & ~other.m_bits) == 0; }

    constexpr NoteSet With(int n) const { return FromBits(m_bits | Bit(n)); }
    constexpr NoteSet Toggled(int n) const { return FromBits(m_bits ^ Bit(n)); }

    // Every member moved d semitones up (down for negative d), wrapping round the twelve.
    constexpr NoteSet Transposed(int d) const
    {
        const int r = Mod12(d);
        return FromBits((static_cast<unsigned>(m_bits) << r) | (static_cast<unsigned>(m_bits) >> (kNoteCount - r)));
    }

    // The lowest member, or -1 for the empty set.
    constexpr int First() const { return m_bits == 0 ? -1 : std::countr_zero(m_bits); }
    // The members in ascending order.
    std::vector<int> Members() const
    {
        std::vector<int> members;
        for (int n = 0; n < kNoteCount; ++n)
            if (Contains(n))
                members.push_back(n);
        return members;
    }

    friend constexpr NoteSet operator|(NoteSet a, NoteSet b) { return FromBits(a.m_bits | b.m_bits); }
    friend constexpr NoteSet operator&(NoteSet a, NoteSet b) { return FromBits(a.m_bits & b.m_bits); }
    // The members of a that are not in b.
    friend constexpr NoteSet operator-(NoteSet a, NoteSet b) { return FromBits(a.m_bits & ~b.m_bits); }
    constexpr bool operator==(const NoteSet&) const = default;

private:
    static constexpr unsigned kAllBits = (1u << kNoteCount) - 1;
    static constexpr unsigned Bit(int n) { return 1u << Mod12(n); }

    std::uint16_t m_bits = 0;
};

}  // namespace fretloom::music
