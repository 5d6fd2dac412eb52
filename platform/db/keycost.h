#pragma once

#include <cstddef>

namespace db {

// The work of deriving a key from a password with Argon2id: the passes over
// the memory and the memory in bytes. A database opens only with the cost it
// was made with; a password hash keeps its own cost.
struct KeyCost {
    unsigned long long passes = 0;
    std::size_t memoryBytes = 0;
    friend bool operator==(const KeyCost&, const KeyCost&) = default;
};

// libsodium's limits for interactive use: the cost of every installation.
inline constexpr KeyCost kStandardKeyCost{2, std::size_t{64} << 20};
// Argon2id's smallest limits: only for test installations, which make and
// open a database hundreds of times.
inline constexpr KeyCost kMinimumKeyCost{1, 8192};

}  // namespace db
