/*
 * Reads a whole write-ahead log into memory and walks its frames once to find where replay would
 * stop. A checksum runs on from the log's header through each frame, so a frame is good only if
 * everything before it was. After the first failure the walk goes on just to see whether frames of
 * the same log follow and how many commits they hold. Damage is reported only when such frames
 * exist.
 */
#include "engine/store/wal_check.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::sqlite {
namespace {

// The log's layout (sqlite.org/fileformat2.html, "The Write-Ahead Log"): a 32-byte header, then
// frames of a 24-byte header and one page. Header fields are big-endian.
constexpr size_t kHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr uint32_t kMagicLittleEndianSums = 0x377f0682;
constexpr uint32_t kMagicBigEndianSums = 0x377f0683;

uint32_t BigEndian(const unsigned char* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           uint32_t{bytes[3]};
}

// SQLite's running checksum: pairs of 32-bit words in the byte order the magic names.
struct Checksum {
    bool bigEndian;
    uint32_t s0 = 0, s1 = 0;

    void Add(const unsigned char* bytes, size_t size) {
        // The order matters, as s1 takes in the s0 just updated: words 1 and 2 from zero give s0 =
        // 1, then s1 = 2 + 1 = 3. Sums wrap modulo 2^32. Bytes short of a full group of 8 are
        // skipped, so callers pass multiples of 8.
        for (size_t i = 0; i + 8 <= size; i += 8) {
            s0 += Word(bytes + i) + s1;
            s1 += Word(bytes + i + 4) + s0;
        }
    }
    uint32_t Word(const unsigned char* b) const {
        return bigEndian ? BigEndian(b)
                         : (uint32_t{b[3]} << 24) | (uint32_t{b[2]} << 16) | (uint32_t{b[1]} << 8) |
                               uint32_t{b[0]};
    }
    // Stored sums are big-endian whichever byte order the summed words use.
    bool Matches(const unsigned char* stored) const {
        return BigEndian(stored) == s0 && BigEndian(stored + 4) == s1;
    }
};

bool PageSizeIsValid(uint32_t size) {
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
    // not.
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

}  // namespace

std::string WalDamage::Describe() const {
    const std::string where = firstBadFrame == 0 ? std::string("its header")
                                                 : "frame " + std::to_string(firstBadFrame) +
                                                       " of " + std::to_string(frames);
    return "the write-ahead log is damaged at " + where + ": the " + std::to_string(lostCommits) +
           " saves after it cannot be read";
}

std::optional<WalDamage> CheckWal(const std::filesystem::path& walFile) {
    std::ifstream in(walFile, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::vector<unsigned char> log{std::istreambuf_iterator<char>(in), {}};
    if (log.size() < kHeaderSize)
        return std::nullopt;
    const uint32_t magic = BigEndian(log.data());
    const uint32_t pageSize = BigEndian(log.data() + 8);
    if ((magic != kMagicLittleEndianSums && magic != kMagicBigEndianSums) ||
        !PageSizeIsValid(pageSize)) {
        // Not a log SQLite would read at all; nothing in it was ever replayed.
        return std::nullopt;
    }
    const size_t frameSize = kFrameHeaderSize + pageSize;
    // The division drops a partial frame at the end. With 4096-byte pages a frame takes 4120
    // bytes, so a log of 12492 bytes counts 3 frames and ignores the last 100 bytes.
    const long frames = static_cast<long>((log.size() - kHeaderSize) / frameSize);
    const unsigned char* salts = log.data() + 16;
    Checksum sum{magic == kMagicBigEndianSums};
    // The sum is not reset afterwards: the first frame's checksum continues from the header's.
    sum.Add(log.data(), 24);
    const bool headerSound = sum.Matches(log.data() + 24);

    WalDamage damage;
    damage.frames = frames;
    // With a bad header no frame can be verified, so the loop only counts, and firstBadFrame stays
    // 0.
    bool broken = !headerSound;
    bool laterFramesOfThisLog = false;
    for (long frame = 0; frame < frames; ++frame) {
        const unsigned char* header = log.data() + kHeaderSize + frameSize * frame;
        const bool sameLog = std::equal(salts, salts + 8, header + 8);
        if (broken) {
            // Frames of an older log that this one was written over are not this log's.
            if (sameLog) {
                laterFramesOfThisLog = true;
                // A nonzero second word in the frame header marks the frame that ends a commit.
                if (BigEndian(header + 4) != 0)
                    ++damage.lostCommits;
            }
            continue;
        }
        // Only the first 8 header bytes and the page are summed. The salts are compared
        // separately, and the last 8 bytes are the stored sums.
        sum.Add(header, 8);
        sum.Add(header + kFrameHeaderSize, pageSize);
        if (!sameLog || BigEndian(header) == 0 || !sum.Matches(header + 16)) {
            broken = true;
            damage.firstBadFrame = frame + 1;
            if (sameLog && BigEndian(header + 4) != 0)
                ++damage.lostCommits;
        }
    }
    // If frame 3 of 5 fails and frames 4 and 5 carry other salts, frame 3 is just the log's torn
    // end. If either has this log's salts, it is damage.
    if (!broken || !laterFramesOfThisLog)
        return std::nullopt;
    return damage;
}

}  // namespace engine::sqlite
